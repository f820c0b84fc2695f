/*
 * Ties one decoded sound to its play record and to the channels playing it, and serves both the
 * manager and those channels. The manager makes a clip, sets its length and mixer flag, then
 * plays, pauses or stops it. Channels call back into the clip for its length, tween engine and
 * random source, rejoin its list when started again, and ask it for repeats that overlap.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/sounds/ISoundClip.h"

namespace pelloria::platform {
class DecodedSound;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class ISoundManager;
class RandomSource;
class SoundClipChannel;
class SoundClipParams;

// A decoded sound with its record and live channels; it follows its manager's volume and mute
// for its type.
class SoundClip : public ISoundClip {
 public:
  SoundClip(std::shared_ptr<platform::DecodedSound> sound, std::shared_ptr<SoundClipParams> params,
            std::weak_ptr<ISoundManager> manager = {}, platform::TweenEngine* tweens = nullptr,
            RandomSource* random = nullptr);
  ~SoundClip() override;

  // Starts following the manager's type changes; made by make() once the clip is shared.
  void listenToManager();
  static std::shared_ptr<SoundClip> make(std::shared_ptr<platform::DecodedSound> sound,
                                         std::shared_ptr<SoundClipParams> params,
                                         std::weak_ptr<ISoundManager> manager = {},
                                         platform::TweenEngine* tweens = nullptr, RandomSource* random = nullptr);

  // The defaults are codes for "not given": -1 for volume, so that 0 can still ask for silence,
  // and -2 for loops, which is SoundDefines::DEFAULT_LOOPS.
  std::shared_ptr<ISoundClipChannel> play(double volume = -1, int loops = -2, double startPosition = 0,
                                          ISoundClipChannel::Callback onComplete = {},
                                          ISoundClipChannel::Callback onLoop = {}, double pan = 0) override;
  void stop(bool immediate = false) override;
  void pause() override;
  void resume(bool restart = false) override;
  void mute(bool muted) override;
  void destroy() override;
  double volume() const override;
  void setVolume(double volume) override;
  std::optional<std::string> name() const override;
  int numChannels() const override { return static_cast<int>(_channels.size()); }
  // This is the clip's own list, so copy it before doing anything that may add or remove channels
  // during a walk.
  const Channels& channels() const override { return _channels; }
  void removeChannel(const std::shared_ptr<ISoundClipChannel>& channel, bool immediate = false) override;
  int type() const override;
  const std::shared_ptr<SoundClipParams>& params() const override { return _params; }
  void setParams(std::shared_ptr<SoundClipParams> params) override { _params = std::move(params); }

  double length() const { return _length; }
  void setLength(double ms);
  // A channel that has ended calls this when it is started again, so that the clip lists it once
  // more.
  void addChannel(const std::shared_ptr<SoundClipChannel>& channel);
  void loopSoundHandler(const std::shared_ptr<SoundClipChannel>& channel);

  // A clip that keeps its channel plays on the mixer channels held back from effects.
  bool keepsChannel() const { return _keepsChannel; }
  // Channels read the flag as they start their audio, so a change takes effect with the next pass,
  // not the one sounding now.
  void setKeepsChannel(bool keeps) { _keepsChannel = keeps; }

  platform::TweenEngine& tweens() const { return *_tweens; }
  RandomSource& random() const { return *_random; }
  std::string displayName() const { return name().value_or(""); }

 private:
  double typeVolume() const;
  bool typeMuted() const;
  double spread(double low, double high);
  void onTypeVolumeChanged();
  void onTypeMuteChanged();

  // Weak because the manager owns its clips; a strong link back would keep both alive for good.
  std::weak_ptr<ISoundManager> _manager;
  std::shared_ptr<platform::DecodedSound> _sound;
  std::shared_ptr<SoundClipParams> _params;
  Channels _channels;
  bool _muted = false;
  bool _keepsChannel = false;
  double _length = 0;
  // Borrowed, like the random source: it must outlive the clip and its channels, which store its
  // address.
  platform::TweenEngine* _tweens;
  RandomSource* _random;
  platform::Listener _channelComplete;
  platform::Listener _volumeChanged;
  platform::Listener _muteChanged;
};

}  // namespace pelloria
