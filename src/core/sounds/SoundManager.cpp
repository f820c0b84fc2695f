/*
 * Turns a sound list into play records, loads and decodes the listed files, and plays, limits and
 * controls the resulting clips by id, group or type. prepare() may read start-up files early, and
 * initialize() must come before any other pack is loaded. A finished load goes through decodeAll()
 * into a queue of additions, and addEnded() empties that queue in order into the clip table that
 * playSound() searches. Ids whose path is already claimed wait in _duplicatePaths for the same
 * decoded sound, and lazy sounds are fetched when first played.
 */
#include "core/sounds/SoundManager.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <pugixml.hpp>

#include "core/DebugTrace.h"
#include "core/ErrorLog.h"
#include "core/Logger.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/BaseFile.h"
#include "core/assets/BatchResourceLoader.h"
#include "core/assets/FileInfo.h"
#include "core/assets/FileSource.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/IResourceManager.h"
#include "core/common/RandomSource.h"
#include "core/sounds/ISoundLibrary.h"
#include "core/sounds/PlayBehavior.h"
#include "core/sounds/PlaybacksBehavior.h"
#include "core/sounds/Queue.h"
#include "core/sounds/SoundClip.h"
#include "core/sounds/SoundClipEvent.h"
#include "core/sounds/SoundClipParams.h"
#include "core/sounds/SoundManagerEvent.h"
#include "core/sounds/Utils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/audio/Mp3.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/TweenEngine.h"
#include "platform/xml/Number.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

// prepare() reads this pack ahead and initialize() loads it, so it needs no loadSoundsPack() call.
constexpr int STARTUP_PACK = 1;
// Entries of this pack are not read from files: their path is the name handed to the library given
// to initialize().
constexpr int LIBRARY_PACK = -1;

void cannot(const std::string& operation, const std::string& id, const char* reason) {
  DebugTrace::write("Sound Cannot " + operation + " sound " + id + ". " + reason);
}
void notFound(const std::string& operation, const std::string& id) { cannot(operation, id, "Sound not found."); }

std::string elementText(const pugi::xml_node& element) {
  std::ostringstream text;
  element.print(text, "", pugi::format_raw);
  return text.str();
}

// The pack a listed sound loads with; none for a lazy one (preload="0").
std::optional<int> packOf(const pugi::xml_node& element) {
  const auto preload = platform::xml::attributeText(element, "preload");
  const double mode = preload ? platform::number::fromText(*preload) : 0;
  // Only an explicit zero makes a sound lazy; a missing attribute goes on to the next line and
  // gives pack 0, which waits for loadSoundsPack().
  if (preload && mode == 0) return std::nullopt;
  return platform::number::toInt32(mode);
}

// Walks by index, so the function must not remove keys from the map being walked; callers that
// need to do so pass a copy.
template <class Each>
void forEach(const SimpleMap<std::string>& paths, Each each) {
  for (std::size_t i = 0; i < paths.getKeysCount(); ++i) {
    const std::string id = paths.getKeyAt(i);
    each(id, paths.get(id));
  }
}

}  // namespace

SoundManager::SoundManager(std::weak_ptr<IApplicationContext> context, std::shared_ptr<platform::AudioDevice> audio,
                           platform::TweenEngine* tweens, RandomSource* random)
    : _context(std::move(context)),
      _audio(std::move(audio)),
      _tweens(tweens ? tweens : &platform::TweenEngine::shared()),
      _random(random ? random : &RandomSource::standard()) {}

// A loader may outlive the manager, so the listeners come off every one that has not reported yet.
SoundManager::~SoundManager() {
  for (const auto& load : _loads) {
    load.loader->removeEventListener(platform::Event::COMPLETE, load.complete);
    load.loader->removeEventListener(platform::Event::ERROR, load.error);
  }
}

std::shared_ptr<SoundManager> SoundManager::self() {
  return std::static_pointer_cast<SoundManager>(shared_from_this());
}

// Only reads files ahead; records and clips are still made by initialize() and the load it starts.
void SoundManager::prepare(const pugi::xml_document& list) {
  if (_initializing) return;  // the start-up load has begun: it reads its own files
  const auto context = _context.lock();
  _fileManager = context ? context->getRealization<IFileManager>() : nullptr;
  if (!_fileManager) return;
  for (const auto& element : list.document_element().children("sound")) {
    const auto path = platform::xml::attributeText(element, "path");
    if (!path || path->empty() || packOf(element) != STARTUP_PACK) continue;
    // A path listed twice is read once, and a file the file manager already holds is left alone.
    if (!_early.contains(*path) && !_fileManager->getFile(*path)) readAhead(*path);
  }
}

// Read and decoded in one go on a worker, in the spare lane: the shared assets' own work goes
// first. The outcome waits for the start-up load to take it.
void SoundManager::readAhead(const std::string& path) {
  auto decoded = std::make_shared<Decoded>();
  FileInfo info = _fileManager->createFileInfo(path);
  // Settled before the fetch begins, because decodeMp3() reads it on a worker.
  decoded->wav = info.extension() == "wav";
  info.addRootPath(_fileManager->rootPath());
  // Entered before the fetch, so that enqueue() finds the path however soon the reading ends.
  _early[path].decoded = decoded;
  fetchAhead(info.url(), decoded, BaseFile::MAX_ERROR_LOADED);
}

// A file read ahead gets as many attempts as any file the file manager reads.
void SoundManager::fetchAhead(const std::string& url, const std::shared_ptr<Decoded>& decoded, int attemptsLeft) {
  _fileManager->fileSource()->fetch(
      url,
      [decoded](FileSource::Outcome& read) {
        // A failed read leaves the shared result untouched, so the next attempt can fill the same
        // object.
        if (!read.file.ok()) return;
        decoded->bytes = std::move(read.file.bytes);
        decoded->decodeMp3();
      },
      [this, url, decoded, attemptsLeft](FileSource::Outcome read) {
        // The count includes the current attempt: starting at 3, a file that keeps failing is
        // fetched three times.
        if (!read.file.ok() && attemptsLeft > 1) return fetchAhead(url, decoded, attemptsLeft - 1);
        // Both flags are set before addEnded(), which waits for the one and uses the other to
        // decide whether the addition's sounds are added.
        decoded->unread = !read.file.ok();
        decoded->ended = true;
        addEnded();
      },
      *_decodes, platform::WorkLane::Spare);
}

void SoundManager::initialize(const pugi::xml_document* list, Loader loader, std::shared_ptr<ISoundLibrary> library) {
  // Starting over would leave the first call's clips playing with nobody to stop them.
  if (_initializing) return ErrorLog::add(ErrorLog::THIS_CLASS_HAS_ALREADY_BEEN_INITIALISED);
  _initializing = true;
  _batchLoaders.clear();
  const auto context = _context.lock();
  _fileManager = context ? context->getRealization<IFileManager>() : nullptr;
  const Loader startup = loader ? loader : std::make_shared<BatchResourceLoader>(
                                               context ? context->getRealization<IResourceManager>() : nullptr);
  _batchLoaders.push_back(startup);
  _numSounds = 0;
  _soundList.clear();
  // The files read ahead are not among these lists and must stay, since the start-up pack below
  // claims them.
  clearLists();
  // An empty map, as opposed to none, marks lazy loading as open; endLazyLoading() closes it
  // again.
  _soundPaths.emplace();
  _typeMuted.fill(false);
  _typeVolume.fill(1);
  _internalLibrary = std::move(library);
  int counted = 0;
  if (list) {
    const pugi::xml_node root = list->document_element();
    for (const auto& element : root.children("params")) readParams(element);
    for (const auto& element : root.children("sound")) readSound(element, *startup, counted);
  }
  // Comes after all the params elements, because addClip() looks up the group's record while
  // adding.
  if (_internalLibrary) addLibrarySounds();
  // With no file to wait for, the events go out from within this call, so listeners must be in
  // place before it.
  if (counted == 0) return dispatchInitialized();
  listenPack(startup, STARTUP_PACK);
  // A loader passed in is started by its caller, who may still add files of its own; only the one
  // made here is started here.
  if (!loader) startup->load();
}

void SoundManager::readParams(const pugi::xml_node& element) {
  const auto id = platform::xml::attributeText(element, "id");
  // Without an id the record could not be matched to any group.
  if (!id) return;
  auto params = std::make_shared<SoundClipParams>(*id);
  params->deserializeXML(element);
  _multiSoundsParams[*id] = std::move(params);
}

void SoundManager::readSound(const pugi::xml_node& element, BatchResourceLoader& startup, int& counted) {
  const auto path = platform::xml::attributeText(element, "path");
  if (!path || path->empty()) {
    DebugTrace::write("Sound data " + elementText(element) + " does not contains path!");
    return;
  }
  const auto id = platform::xml::attributeText(element, "id") ? platform::xml::attributeText(element, "id")
                                                               : Utils::getAssetNameFromUrl(*path);
  if (!id) return;
  auto params = std::make_shared<SoundClipParams>(*id);
  params->deserializeXML(element);
  // Kept for lazy sounds and later packs as well, so that addSoundWithoutParams() finds it
  // whenever the file arrives.
  _soundParams[*id] = std::move(params);
  const auto listedPack = packOf(element);
  if (!listedPack) {
    _soundPaths->put(*id, *path);
    return;
  }
  const int pack = *listedPack;
  Paths& paths = _soundLoadPackPaths[pack];
  // Other packs are stored as listed; their duplicates are sorted out when loadSoundsPack() runs.
  if (pack != STARTUP_PACK) {
    paths.put(*id, *path);
  } else if (enqueue(*path, startup)) {
    ++counted;
    paths.put(*id, *path);
  } else {
    // Waits for checkDuplicatePaths(), which passes on the sound decoded for another id with the
    // same path.
    _duplicatePaths.put(*id, *path);
  }
}

// True when this call is the first to claim the path, so the caller counts it; false when it is
// taken already or there is no file manager.
bool SoundManager::enqueue(const std::string& path, BatchResourceLoader& loader) {
  // The exchange sets the flag and returns its old value: the first id to ask for a path read
  // ahead gets true, later ones false, and the loader gets no file either way.
  if (const auto early = _early.find(path); early != _early.end()) return !std::exchange(early->second.taken, true);
  if (!_fileManager || _fileManager->getFile(path)) return false;
  loader.add(_fileManager->createFileFromFileInfo(_fileManager->createFileInfo(path)));
  return true;
}

void SoundManager::addLibrarySounds() {
  const auto found = _soundLoadPackPaths.find(LIBRARY_PACK);
  if (found == _soundLoadPackPaths.end()) return;
  forEach(found->second, [this](const std::string& id, const std::string& name) {
    auto sound = _internalLibrary->createSound(name);
    // A name the library does not know is passed over, and its id stays without a clip.
    if (!sound) return;
    addSoundWithoutParams(sound, id);
    checkDuplicatePaths(name, sound, id);
  });
}

void SoundManager::listenTo(const Loader& loader, std::function<void()> onComplete, std::function<void()> onError) {
  // A weak owner, so that waiting for a loader does not keep the manager alive.
  const std::weak_ptr<const void> owner = weak_from_this();
  // The handles are stored because taking a listener off needs the same one that was added.
  _loads.push_back({loader, platform::makeListener([onComplete](platform::Event&) { onComplete(); }, owner),
                    platform::makeListener([onError](platform::Event&) { onError(); }, owner)});
  loader->addEventListener(platform::Event::COMPLETE, _loads.back().complete);
  loader->addEventListener(platform::Event::ERROR, _loads.back().error);
}

void SoundManager::listenPack(const Loader& loader, int pack) {
  const auto ended = [this, loader, pack](bool ok) {
    // Done before anything else, so that a loader used again for another pack does not answer for
    // this one a second time.
    stopListening(loader);
    whenAudioReady([this, pack, ok] { onPackLoaded(pack, ok); });
  };
  listenTo(loader, [ended] { ended(true); }, [ended] { ended(false); });
}

void SoundManager::stopListening(const Loader& loader) {
  std::erase_if(_loads, [&loader](const Load& load) {
    if (load.loader != loader) return false;
    loader->removeEventListener(platform::Event::COMPLETE, load.complete);
    loader->removeEventListener(platform::Event::ERROR, load.error);
    return true;
  });
}

SoundManager::Loader SoundManager::chooseLoader(const Loader& given) {
  // initialize() puts the start-up loader first in the list.
  if (!given) return _batchLoaders.front();
  if (std::find(_batchLoaders.begin(), _batchLoaders.end(), given) == _batchLoaders.end()) _batchLoaders.push_back(given);
  return given;
}

// Until setAudio() is called, finished loads are parked in _afterAudio instead of being decoded.
void SoundManager::awaitAudio() { _awaitingAudio = true; }

void SoundManager::setAudio(std::shared_ptr<platform::AudioDevice> audio) {
  const auto keep = self();
  _audio = std::move(audio);
  _awaitingAudio = false;
  // The list is emptied before its steps run. With the waiting flag already down, anything a step
  // starts goes ahead at once instead of joining the list being walked.
  for (const auto& step : std::exchange(_afterAudio, {})) step();
}

void SoundManager::whenAudioReady(std::function<void()> step) {
  if (_awaitingAudio) return _afterAudio.push_back(std::move(step));
  step();
}

void SoundManager::onPackLoaded(int pack, bool ok) {
  const auto keep = self();
  const auto found = _soundLoadPackPaths.find(pack);
  // Each load answers for its own pack, so a pack started before another has reported still
  // decodes its own entries.
  if (!ok) ErrorLog::add("Sound pack loading error:" + std::to_string(pack));
  // A failed load passes an empty list instead of returning, so its closing event still takes its
  // turn behind additions queued earlier.
  decodeAll(ok && found != _soundLoadPackPaths.end() ? found->second : Paths(), [this, pack](bool allRead) {
    if (!allRead) ErrorLog::add("Sound pack loading error:" + std::to_string(pack));
    if (pack == STARTUP_PACK) {
      std::erase_if(_early, [](const auto& early) { return !early.second.taken; });  // another list's
      Logger::log("--- Sound Manager: " + std::to_string(_soundList.size()) + " sounds decoded");
      return dispatchInitialized();
    }
    // Forgotten once added, so asking for the pack again simply reports it as loaded.
    _soundLoadPackPaths.erase(pack);
    dispatchEventWith(SoundManagerEvent::SOUNDS_PACK_LOADED);
  });
}

void SoundManager::dispatchInitialized() {
  dispatchEventWith(SoundManagerEvent::LOADING_PROGRESS);
  dispatchEventWith(SoundManagerEvent::INITIALIZED);
}

void SoundManager::loadSoundsPack(int pack, Loader loader) {
  if (!_initializing) throw std::logic_error(NOT_INITIALIZED);
  const auto found = _soundLoadPackPaths.find(pack);
  // An unknown pack, or one loaded before, gets its event at once, so a caller waiting for it is
  // not left hanging.
  if (found == _soundLoadPackPaths.end()) return (void)dispatchEventWith(SoundManagerEvent::SOUNDS_PACK_LOADED);
  const Loader chosen = chooseLoader(loader);
  Paths& paths = found->second;
  int counted = 0;
  // Walks a copy, because entries claimed elsewhere are taken out of the pack on the way.
  forEach(Paths(paths), [&](const std::string& id, const std::string& path) {
    if (enqueue(path, *chosen)) return (void)++counted;
    paths.remove(id);
    _duplicatePaths.put(id, path);
  });
  // The event here means that the pack has nothing left to read; ids put among the duplicates get
  // their sound when its other load is decoded.
  if (counted == 0) {
    _soundLoadPackPaths.erase(found);
    return (void)dispatchEventWith(SoundManagerEvent::SOUNDS_PACK_LOADED);
  }
  listenPack(chosen, pack);
  if (!loader) chosen->load();
}

void SoundManager::loadOtherSounds(Loader loader) {
  if (!_initializing) throw std::logic_error(NOT_INITIALIZED);
  const Loader chosen = chooseLoader(loader);
  int counted = 0;
  if (_soundPaths)
    forEach(*_soundPaths, [&](const std::string& id, const std::string& path) {
      if (enqueue(path, *chosen)) ++counted;
      else _duplicatePaths.put(id, path);
    });
  // With nothing to read, this still closes lazy loading and sends the event.
  if (counted == 0) return onOtherSoundsLoaded(false), void();
  // Started here also when the caller passed the loader in.
  listenTo(chosen,
           [this, chosen] {
             stopListening(chosen);
             whenAudioReady([this] { onOtherSoundsLoaded(true); });
           },
           [this, chosen] {
             stopListening(chosen);
             ErrorLog::add("Other sounds loading error");
             onOtherSoundsLoaded(false);
           });
  chosen->load();
}

void SoundManager::onOtherSoundsLoaded(bool decode) {
  const auto keep = self();
  // Passing an empty list skips the sounds but keeps the closing step in the queue, behind
  // additions started earlier.
  decodeAll(decode && _soundPaths ? *_soundPaths : Paths(), [this](bool) {
    endLazyLoading();
    dispatchEventWith(SoundManagerEvent::OTHER_SOUND_LOADED);
  });
}

// Without this map, playSound() treats a missing clip as not found and starts no further reads.
void SoundManager::endLazyLoading() { _soundPaths.reset(); }

void SoundManager::startLazyLoad(const std::string& id) {
  const std::string path = _soundPaths->get(id);
  // From now on playSound() returns quietly for this id, until addSoundWithoutParams() takes the
  // mark away.
  _waitForLoad.insert(id);
  // A second id with the same path joins the read in progress instead of starting another.
  if (const auto inFlight = _lazyLoads.find(path); inFlight != _lazyLoads.end()) {
    inFlight->second.ids.push_back(id);
    return;
  }
  LazyLoad& load = _lazyLoads[path];
  load.file = _fileManager->createFileFromFileInfo(_fileManager->createFileInfo(path));
  load.ids.push_back(id);
  const std::weak_ptr<const void> owner = weak_from_this();
  load.complete = platform::makeListener(
      [this, path](platform::Event&) { whenAudioReady([this, path] { onLazyFileLoaded(path); }); }, owner);
  // A file that fails leaves its ids waiting, silent for the rest of the run.
  load.error = platform::makeListener([this, path](platform::Event&) { _lazyLoads.erase(path); }, owner);
  // A copy is needed because the entry may be erased by the error listener, even while load() is
  // still running.
  const auto file = load.file;
  file->addEventListener(platform::Event::COMPLETE, load.complete);
  file->addEventListener(platform::Event::ERROR, load.error);
  file->load();
}

void SoundManager::onLazyFileLoaded(const std::string& path) {
  const auto keep = self();
  const auto found = _lazyLoads.find(path);
  // The entry may have been cleared while the step waited for the audio device.
  if (found == _lazyLoads.end()) return;
  LazyLoad load = std::move(found->second);
  _lazyLoads.erase(found);
  load.file->removeEventListener(platform::Event::COMPLETE, load.complete);
  load.file->removeEventListener(platform::Event::ERROR, load.error);
  // One decode serves every id that asked for the path meanwhile.
  for (std::size_t i = 1; i < load.ids.size(); ++i) _duplicatePaths.put(load.ids[i], path);
  Paths first;
  first.put(load.ids.front(), path);
  decodeAll(first, [](bool) {});
}

// The sounds are added, and their faults traced, on the main thread in the order listed; an
// MP3's decoding runs on the runtime's workers before that. A file's bytes go with its work.
void SoundManager::decodeAll(const Paths& paths, std::function<void(bool allRead)> then) {
  Addition addition{{}, std::move(then)};
  forEach(paths, [&](const std::string& id, const std::string& path) {
    if (const auto early = _early.find(path); early != _early.end() && early->second.decoded) {
      // Moves the result out, so it is used by one addition only. Its reading may still be going
      // on, in which case addEnded() waits for it.
      addition.sounds.push_back({id, path, std::move(early->second.decoded)});
      return;
    }
    const auto file = _fileManager ? _fileManager->getFile(path) : nullptr;
    // An id without a file is left out and does not count as unread, so the other sounds are still
    // added.
    if (!file) return;
    auto decoded = std::make_shared<Decoded>();
    decoded->wav = file->file() && file->file()->extension() == "wav";
    decoded->bytes = file->takeContent().bytes;
    decode(decoded);
    addition.sounds.push_back({id, path, std::move(decoded)});
  });
  // Queued even when empty and checked at once, since an addition with no decode pending would get
  // no later call to finish it.
  _additions.push_back(std::move(addition));
  addEnded();
}

void SoundManager::decode(const std::shared_ptr<Decoded>& decoded) {
  // Nothing can be decoded without a device, but the sound must count as ended or it would block
  // the queue; addDecoded() traces the reason.
  if (!_audio) {
    decoded->ended = true;
    return;
  }
  _audio->runtime().runInBackground([decoded] { decoded->decodeMp3(); },
                                    [this, decoded] {
                                      decoded->ended = true;
                                      addEnded();
                                    },
                                    *_decodes);
}

// Additions end in the order they were started, whatever order their decodes end in.
void SoundManager::addEnded() {
  // The closing steps and the sounds played on arrival may release the last outside reference to
  // the manager.
  const auto keep = self();
  const auto ended = [](const Addition::Sound& sound) { return sound.decoded->ended; };
  // The test is true for an empty list, so a failed or empty load finishes as soon as it reaches
  // the front.
  while (!_additions.empty() && std::all_of(_additions.front().sounds.begin(), _additions.front().sounds.end(), ended)) {
    // Taken off the queue before it is worked on, because its closing step sends events whose
    // listeners may start loads or clear the queue.
    Addition addition = std::move(_additions.front());
    _additions.pop_front();
    const bool allRead = std::none_of(addition.sounds.begin(), addition.sounds.end(),
                                      [](const Addition::Sound& sound) { return sound.decoded->unread; });
    // One unread file keeps the whole addition out, and the closing step is told so through its
    // argument.
    if (allRead)
      for (const auto& sound : addition.sounds) addDecoded(sound.id, sound.path, *sound.decoded);
    addition.then(allRead);
  }
}

void SoundManager::Decoded::decodeMp3() {
  // WAV bytes stay as they are for addDecoded() to parse on the main thread.
  if (wav) return;
  samples = platform::mp3::decode(bytes, error);
  // The compressed bytes are of no further use, whether or not decoding worked.
  bytes = {};
}

void SoundManager::addDecoded(const std::string& id, const std::string& path, Decoded& decoded) {
  std::string error = _audio ? decoded.error : "there is no audio device";
  std::shared_ptr<platform::DecodedSound> sound;
  // Only a WAV is measured here; an MP3 passes 0 on to the clip.
  double length = 0;
  if (!decoded.wav) {
    if (_audio && decoded.samples) sound = std::make_shared<platform::DecodedSound>(_audio, std::move(*decoded.samples));
  } else {
    const Wav read = Utils::parseWavSound(decoded.bytes);
    if (!read.data()) error = read.error();
    else if (_audio)
      sound = _audio->decodePcm(*read.data(), read.frames(), read.format(), read.stereo(), read.samplesPerSec(), error);
    length = read.lengthMs();
  }
  if (!sound) return DebugTrace::write("Sound Cannot decode " + path + ": " + error);
  addSoundWithoutParams(sound, id, length);
  checkDuplicatePaths(path, sound, id);
}

void SoundManager::checkDuplicatePaths(const std::string& path, const std::shared_ptr<platform::DecodedSound>& sound,
                                       const std::string& id) {
  // The sound's own length comes first; failing that, the clip just added under this id supplies
  // the one measured from the WAV.
  double length = sound->length();
  if (length <= 0)
    if (const auto clip = std::dynamic_pointer_cast<SoundClip>(findClip(id))) length = clip->length();
  forEach(Paths(_duplicatePaths), [&](const std::string& duplicate, const std::string& duplicatePath) {
    if (duplicatePath != path) return;
    // Taken off before the sound is added, because adding may play it and lead back into the
    // manager.
    _duplicatePaths.remove(duplicate);
    addSoundWithoutParams(sound, duplicate, length);
  });
}

void SoundManager::addSoundWithoutParams(std::shared_ptr<platform::DecodedSound> sound, const std::string& id,
                                         double length) {
  const auto listed = _soundParams.find(id);
  addClip(std::move(sound), id, listed != _soundParams.end() ? listed->second : std::make_shared<SoundClipParams>(id),
          length);
  // A lazy sound plays once, with the defaults, when its file arrives.
  if (_waitForLoad.erase(id)) playSound(id);
}

void SoundManager::addSound(std::shared_ptr<platform::DecodedSound> sound, std::shared_ptr<SoundClipParams> params) {
  if (!params) return;
  addClip(std::move(sound), params->name().value_or(""), params, 0);
}

void SoundManager::addClip(std::shared_ptr<platform::DecodedSound> sound, const std::string& id,
                           std::shared_ptr<SoundClipParams> params, double length) {
  // The first clip under an id stays; a second one is traced and dropped before the count changes.
  if (_soundList.count(id)) return cannot("add", id, "Sound already exists.");
  ++_numSounds;
  if (const auto split = Utils::getMultiSoundName(id)) {
    if (const auto group = _multiSoundsParams.find(split->first); group != _multiSoundsParams.end())
      params = group->second;  // every member plays by the group's one record
  }
  const auto clip = SoundClip::make(std::move(sound), std::move(params), self(), _tweens, _random);
  clip->setLength(length);
  // The id may have been named in keepChannelFor() before its clip existed.
  clip->setKeepsChannel(_keptIds.contains(id));
  _soundList[id] = clip;
  registerMember(id, clip);
}

void SoundManager::registerMember(const std::string& id, const std::shared_ptr<ISoundClip>& clip) {
  const auto split = Utils::getMultiSoundName(id);
  if (!split) return;
  const auto& [group, member] = *split;
  auto& members = _multiSoundsList[group];
  members.put(member, clip);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < members.getKeysCount(); ++i) names.push_back(members.getKeyAt(i));
  const auto params = _multiSoundsParams.find(group);
  // A group with no params element still plays, picking its members at random.
  const std::string behavior = params != _multiSoundsParams.end() ? params->second->playBehavior() : PlayBehavior::RANDOM;
  // A new member starts the group's walk afresh.
  _multiSoundsListQueue[group] = std::make_shared<Queue>(group, std::move(names), behavior, *_random);
}

void SoundManager::removeSound(const std::string& id) {
  const auto found = _soundList.find(id);
  if (found == _soundList.end()) return notFound("remove", id);
  const auto clip = found->second;
  // Out of the table before destroy(), so nothing set off by it can find the clip again; the local
  // pointer keeps the clip alive meanwhile.
  _soundList.erase(found);
  clip->destroy();
  --_numSounds;
}

// For a group this asks the queue for its next member, just as playing does, so two calls may
// return different clips.
std::shared_ptr<ISoundClip> SoundManager::getSound(const std::string& id) { return findClip(resolve(id)); }

int SoundManager::getNumSounds(int type) const {
  if (type == SoundDefines::TYPE_ALL) return _numSounds;
  int count = 0;
  for (const auto& [id, clip] : _soundList) count += clip->type() == type;
  return count;
}

bool SoundManager::isGroup(const std::string& id) const {
  // Both tables are filled together by registerMember(), so a group exists from its first added
  // member on, not from its params element.
  return _multiSoundsList.count(id) && _multiSoundsListQueue.count(id);
}

std::string SoundManager::resolve(const std::string& id) {
  return isGroup(id) ? _multiSoundsListQueue.at(id)->next() : id;
}

std::shared_ptr<ISoundClip> SoundManager::findClip(const std::string& id) const {
  const auto found = _soundList.find(id);
  return found == _soundList.end() ? nullptr : found->second;
}

std::shared_ptr<ISoundClipChannel> SoundManager::playSound(const std::string& id, double pan, double volume, int loops,
                                                           double startPosition, Callback onComplete,
                                                           Callback onLoop) {
  // Resolved once and reused, since a second call could name another member of the group.
  const std::string resolved = resolve(id);
  if (_waitForLoad.count(resolved)) return nullptr;
  const auto clip = findClip(resolved);
  if (!clip) {
    notFound("play", resolved);
    // The caller still gets null, so the callbacks and settings of this call are not used when the
    // sound arrives.
    if (_soundPaths && _fileManager && !_soundPaths->get(resolved).empty()) startLazyLoad(resolved);
    return nullptr;
  }
  // Given the id as requested, so that a group's limit counts the channels of all its members
  // together.
  if (!checkMaxPlaybacks(id)) return nullptr;
  return clip->play(volume, loops, startPosition, std::move(onComplete), std::move(onLoop), pan);
}

// False means the new sound must not play. With a limit of 3, two channels let it through; at
// three, the policy either refuses it or gives up one channel to make room.
bool SoundManager::checkMaxPlaybacks(const std::string& requestedId) {
  // Each channel is paired with its clip, because it can only be removed through the clip that
  // holds it.
  std::vector<std::pair<std::shared_ptr<ISoundClip>, std::shared_ptr<ISoundClipChannel>>> playing;
  std::shared_ptr<SoundClipParams> params;
  if (isGroup(requestedId)) {
    const auto group = _multiSoundsParams.find(requestedId);
    // A group without a record has no limit.
    if (group == _multiSoundsParams.end()) return true;
    params = group->second;
    const auto& members = _multiSoundsList.at(requestedId);
    for (std::size_t i = 0; i < members.getKeysCount(); ++i) {
      const auto clip = members.get(members.getKeyAt(i));
      for (const auto& channel : clip->channels()) playing.emplace_back(clip, channel);
    }
  } else {
    // Found for certain: outside groups the requested id equals the resolved one, and playSound()
    // has just looked that clip up.
    const auto clip = findClip(requestedId);
    const auto listed = _soundParams.find(requestedId);
    // A clip from addSound() may have no listed record, so its own is the fallback.
    params = listed != _soundParams.end() ? listed->second : clip->params();
    for (const auto& channel : clip->channels()) playing.emplace_back(clip, channel);
  }
  if (static_cast<int>(playing.size()) < params->maxPlaybacks()) return true;
  if (params->maxPlaybacksBehavior() == PlaybacksBehavior::NONE) return false;
  ISoundClip::Channels channels;
  for (const auto& entry : playing) channels.push_back(entry.second);
  const auto victim = Utils::stealChannel(channels, params->maxPlaybacksBehavior());
  for (const auto& [clip, channel] : playing)
    if (channel == victim) {
      clip->removeChannel(channel, true);
      break;
    }
  return true;
}

std::vector<std::string> SoundManager::controlledIds(const std::string& id) const {
  if (!isGroup(id)) return {id};
  std::vector<std::string> ids;
  const auto& members = _multiSoundsList.at(id);
  // Rebuilds the full ids under which members are stored: group "steps" with members "1" and "2"
  // gives "steps#1" and "steps#2".
  for (std::size_t i = 0; i < members.getKeysCount(); ++i) ids.push_back(id + "#" + members.getKeyAt(i));
  return ids;
}

template <class Control>
void SoundManager::controlById(const std::string& id, const char* operation, Control control) {
  for (const auto& each : controlledIds(id)) {
    if (const auto clip = findClip(each)) control(*clip);
    else notFound(operation, each);
  }
}

template <class Control>
void SoundManager::controlByType(int type, Control control) {
  // Collected first, because a control may set off listeners that add or remove clips, which would
  // upset a walk over the table itself.
  std::vector<std::shared_ptr<ISoundClip>> clips;
  for (const auto& [id, clip] : _soundList)
    if (type == SoundDefines::TYPE_ALL || clip->type() == type) clips.push_back(clip);
  for (const auto& clip : clips) control(*clip);
}

void SoundManager::keepChannelFor(const std::string& id) {
  _keptIds.insert(id);
  if (const auto clip = std::dynamic_pointer_cast<SoundClip>(findClip(id))) clip->setKeepsChannel(true);
}

void SoundManager::stopSound(const std::string& id) { controlById(id, "stop", [](ISoundClip& c) { c.stop(); }); }
void SoundManager::pauseSound(const std::string& id) { controlById(id, "pause", [](ISoundClip& c) { c.pause(); }); }
void SoundManager::resumeSound(const std::string& id) {
  controlById(id, "resume", [](ISoundClip& c) { c.resume(false); });
}
void SoundManager::stopAllSounds(int type) { controlByType(type, [](ISoundClip& c) { c.stop(); }); }
void SoundManager::pauseAllSounds(int type) { controlByType(type, [](ISoundClip& c) { c.pause(); }); }
void SoundManager::resumeAllSounds(int type) { controlByType(type, [](ISoundClip& c) { c.resume(false); }); }

void SoundManager::toggleSoundType(int type) {
  muteSoundType(type, type == SoundDefines::TYPE_ALL || !isSoundTypeMuted(type));
}

void SoundManager::muteSoundType(int type, bool muted) {
  for (int each = 0; each < SoundDefines::TYPE_NUM; ++each) {
    if (type != SoundDefines::TYPE_ALL && type != each) continue;
    _typeMuted[each] = muted;
    // Sent even when the flag had that value already; every clip reads its own type's flag.
    dispatchEventWith(SoundClipEvent::MUTE_CHANGED);
  }
}

bool SoundManager::isSoundTypeMuted(int type) const {
  if (type == SoundDefines::TYPE_ALL) return _typeMuted[0] && _typeMuted[1] && _typeMuted[2];
  return type >= 0 && type < SoundDefines::TYPE_NUM && _typeMuted[type];
}

void SoundManager::setSoundTypeVolume(int type, double volume) {
  // An unchanged value is not sent again. TYPE_ALL is -1, so it skips this test and is sent once
  // for each type.
  if (type >= 0 && type < SoundDefines::TYPE_NUM && _typeVolume[type] == volume) return;
  for (int each = 0; each < SoundDefines::TYPE_NUM; ++each) {
    if (type != SoundDefines::TYPE_ALL && type != each) continue;
    // Stored as given; channels clamp its product with the sound's volume to 0..1.
    _typeVolume[each] = volume;
    dispatchEventWith(SoundClipEvent::VOLUME_CHANGED);
  }
}

double SoundManager::getSoundTypeVolume(int type) const {
  // An unknown type gets 1, which leaves the sound's own volume as it is.
  return type >= 0 && type < SoundDefines::TYPE_NUM ? _typeVolume[type] : 1;
}

void SoundManager::destroy() {
  // The ids are copied because removeSound() erases from the table being listed.
  std::vector<std::string> ids;
  for (const auto& [id, clip] : _soundList) ids.push_back(id);
  for (const auto& id : ids) removeSound(id);
  // stopListening() erases from _loads; the copy keeps both the walk and the loader passed to it
  // valid.
  for (const auto& load : std::vector<Load>(_loads)) stopListening(load.loader);
  _batchLoaders.clear();
  clearLists();
  _soundPaths.reset();
  _internalLibrary.reset();
  _early.clear();
  _decodes.emplace();  // what is in flight is never heard
}

// Shared by initialize() and destroy(). Parked steps and unfinished additions go too, so their
// closing events are not sent; the clip table and the files read ahead are left to the caller.
void SoundManager::clearLists() {
  _soundParams.clear();
  _soundLoadPackPaths.clear();
  _multiSoundsList.clear();
  _multiSoundsParams.clear();
  _multiSoundsListQueue.clear();
  _duplicatePaths.clear();
  _waitForLoad.clear();
  _lazyLoads.clear();
  _afterAudio.clear();
  _additions.clear();
}

}  // namespace pelloria
