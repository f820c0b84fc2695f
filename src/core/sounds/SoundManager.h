#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SimpleMap.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"
#include "platform/events/OwnerToken.h"

namespace pugi {
class xml_node;
}
namespace pelloria::platform {
class AudioDevice;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class IApplicationContext;
class IFile;
class IFileManager;
class Queue;
class RandomSource;

// Owns every sound by id: reads the sound list, loads its files through the asset pipeline,
// decodes each once and plays clips under their playback limits and their type's volume and
// mute. Later loads come as numbered packs, all lazy sounds at once, or one lazy sound on its
// first play. Ids "group#member" make multi-sounds played by the group id.
class SoundManager : public ISoundManager {
 public:
  static constexpr const char* NOT_INITIALIZED = "SoundManager isn't initialized. Please call initialize method.";

  // `audio` may be null (no device): every sound then fails to decode. Tests pass their own
  // tween clock and random source; the game's are the shared ones.
  explicit SoundManager(std::weak_ptr<IApplicationContext> context = {},
                        std::shared_ptr<platform::AudioDevice> audio = nullptr, platform::TweenEngine* tweens = nullptr,
                        RandomSource* random = nullptr);
  ~SoundManager() override;

  // The start-up sounds read and decoded ahead are taken by initialize's start-up load, which
  // then waits only for them and its other files.
  void prepare(const pugi::xml_document& list) override;
  void initialize(const pugi::xml_document* list = nullptr, Loader loader = nullptr,
                  std::shared_ptr<ISoundLibrary> library = nullptr) override;
  std::shared_ptr<ISoundClip> getSound(const std::string& id) override;
  void addSound(std::shared_ptr<platform::DecodedSound> sound, std::shared_ptr<SoundClipParams> params) override;
  void removeSound(const std::string& id) override;
  int getNumSounds(int type = -1) const override;
  std::shared_ptr<ISoundClipChannel> playSound(const std::string& id, double pan = 0, double volume = -1,
                                               int loops = -2, double startPosition = 0, Callback onComplete = {},
                                               Callback onLoop = {}) override;
  void stopSound(const std::string& id) override;
  void pauseSound(const std::string& id) override;
  void resumeSound(const std::string& id) override;
  void stopAllSounds(int type = -1) override;
  void pauseAllSounds(int type = -1) override;
  void resumeAllSounds(int type = -1) override;
  void toggleSoundType(int type) override;
  void muteSoundType(int type, bool muted) override;
  bool isSoundTypeMuted(int type) const override;
  void setSoundTypeVolume(int type, double volume) override;
  double getSoundTypeVolume(int type) const override;
  void addSoundWithoutParams(std::shared_ptr<platform::DecodedSound> sound, const std::string& id,
                             double length = 0) override;
  void keepChannelFor(const std::string& id) override;
  void loadOtherSounds(Loader loader = nullptr) override;
  void loadSoundsPack(int pack, Loader loader = nullptr) override;

  // The device arrives later (AudioDevice::openInBackground): until setAudio, loaded sounds
  // wait to be decoded, and the loads' events wait with them.
  void awaitAudio();
  void setAudio(std::shared_ptr<platform::AudioDevice> audio);

  void destroy();

 private:
  using Paths = SimpleMap<std::string>;  // id to path, in listing order
  struct Load {
    Loader loader;
    platform::Listener complete;
    platform::Listener error;
  };
  struct LazyLoad {
    std::shared_ptr<IFile> file;
    std::vector<std::string> ids;
    platform::Listener complete;
    platform::Listener error;
  };

  std::shared_ptr<SoundManager> self();
  // Every record, pack, group and pending load; the clips stay.
  void clearLists();
  void readParams(const pugi::xml_node& element);
  void readSound(const pugi::xml_node& element, BatchResourceLoader& startup, int& counted);
  // Registers the path's file and adds it to the loader unless the file manager has it already;
  // a path read ahead is taken once instead.
  bool enqueue(const std::string& path, BatchResourceLoader& loader);
  void addLibrarySounds();
  void listenTo(const Loader& loader, std::function<void()> onComplete, std::function<void()> onError);
  void listenPack(const Loader& loader, int pack);
  void stopListening(const Loader& loader);
  Loader chooseLoader(const Loader& given);
  // Runs `step` now, or once the awaited device has arrived.
  void whenAudioReady(std::function<void()> step);
  void onPackLoaded(int pack, bool ok);
  void onOtherSoundsLoaded(bool ok);
  void endLazyLoading();
  void startLazyLoad(const std::string& id);
  void onLazyFileLoaded(const std::string& path);
  void dispatchInitialized();
  // One file on its way to a sound: a WAV file's bytes, parsed on the main thread, or an MP3's
  // samples, decoded on a worker.
  struct Decoded {
    bool wav = false;
    bool ended = false;   // the worker's part is done (main thread)
    bool unread = false;  // the file could not be read
    std::vector<std::uint8_t> bytes;
    std::optional<std::vector<std::uint8_t>> samples;
    std::string error;
    void decodeMp3();  // on a worker: libmpg123 only, nothing the main thread uses
  };
  // Sounds added together in their listed order once each one's decoding has ended; `then`
  // hears whether every file was read (if not, none is added).
  struct Addition {
    struct Sound {
      std::string id, path;
      std::shared_ptr<Decoded> decoded;
    };
    std::vector<Sound> sounds;
    std::function<void(bool allRead)> then;
  };
  struct Early {  // a start-up sound read ahead
    std::shared_ptr<Decoded> decoded;  // until its load takes it
    bool taken = false;
  };
  void readAhead(const std::string& path);
  void fetchAhead(const std::string& url, const std::shared_ptr<Decoded>& decoded, int attemptsLeft);
  // Decodes the loaded files of `paths` (or takes what was read ahead), then adds each sound
  // after those of earlier calls.
  void decodeAll(const Paths& paths, std::function<void(bool allRead)> then);
  void decode(const std::shared_ptr<Decoded>& decoded);
  void addEnded();
  void addDecoded(const std::string& id, const std::string& path, Decoded& decoded);
  void checkDuplicatePaths(const std::string& path, const std::shared_ptr<platform::DecodedSound>& sound,
                           const std::string& id);
  void addClip(std::shared_ptr<platform::DecodedSound> sound, const std::string& id,
               std::shared_ptr<SoundClipParams> params, double length);
  void registerMember(const std::string& id, const std::shared_ptr<ISoundClip>& clip);
  bool isGroup(const std::string& id) const;
  std::string resolve(const std::string& id);
  bool checkMaxPlaybacks(const std::string& requestedId);
  std::shared_ptr<ISoundClip> findClip(const std::string& id) const;
  // Every id a control by id reaches: a group's members, else the id itself.
  std::vector<std::string> controlledIds(const std::string& id) const;
  template <class Control>
  void controlById(const std::string& id, const char* operation, Control control);
  template <class Control>
  void controlByType(int type, Control control);

  int _numSounds = 0;
  std::map<std::string, std::shared_ptr<ISoundClip>, std::less<>> _soundList;
  std::map<std::string, std::shared_ptr<SoundClipParams>, std::less<>> _soundParams;
  std::optional<Paths> _soundPaths;
  std::map<int, Paths> _soundLoadPackPaths;
  std::array<bool, SoundDefines::TYPE_NUM> _typeMuted{};
  std::array<double, SoundDefines::TYPE_NUM> _typeVolume{1, 1, 1};
  bool _initializing = false;
  std::weak_ptr<IApplicationContext> _context;  // the context owns the module that owns this
  std::shared_ptr<IFileManager> _fileManager;
  std::vector<Loader> _batchLoaders;
  std::map<std::string, SimpleMap<std::shared_ptr<ISoundClip>>, std::less<>> _multiSoundsList;
  std::map<std::string, std::shared_ptr<SoundClipParams>, std::less<>> _multiSoundsParams;
  std::map<std::string, std::shared_ptr<Queue>, std::less<>> _multiSoundsListQueue;
  Paths _duplicatePaths;
  std::shared_ptr<ISoundLibrary> _internalLibrary;
  std::set<std::string, std::less<>> _waitForLoad;
  std::set<std::string, std::less<>> _keptIds;

  std::shared_ptr<platform::AudioDevice> _audio;
  bool _awaitingAudio = false;
  std::vector<std::function<void()>> _afterAudio;  // in the order the loads ended
  platform::TweenEngine* _tweens;
  RandomSource* _random;
  std::vector<Load> _loads;
  std::map<std::string, LazyLoad, std::less<>> _lazyLoads;  // by path
  std::map<std::string, Early, std::less<>> _early;          // by path
  std::deque<Addition> _additions;                           // in the order started
  // The owner of every read and decode in flight: destroy() ends it, so none is heard after.
  std::optional<platform::OwnerToken> _decodes{std::in_place};
};

}  // namespace pelloria
