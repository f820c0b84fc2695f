#pragma once

#include <cstdint>
#include <memory>

#include "core/sounds/ISoundClipChannel.h"

namespace pelloria::platform {
class DecodedSound;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class SoundClip;

// One playback of a clip: it loops pass by pass, one audio channel per pass, and carries the
// loop counter, the volume and mute components, the pan, the fades and a paused position
// between audio channels.
class SoundClipChannel : public ISoundClipChannel {
 public:
  SoundClipChannel(std::shared_ptr<platform::DecodedSound> sound, const std::shared_ptr<SoundClip>& clip, int type,
                   int loops, double startPosition, Callback onComplete, Callback onLoop);

  void play(double volume = -1, double startPosition = 0, double pan = 0) override;
  void stop(bool immediate = false) override;
  void pause() override;
  void mute(bool muted = true) override;
  void resume(bool restart = true) override;
  double volume() const override { return _soundVolume; }
  void setVolume(double volume) override;
  bool muted() const override { return _channelMuted; }
  void setOnLoopComplete(Callback callback) override { _onLoop = std::move(callback); }
  void setOnComplete(Callback callback) override { _onComplete = std::move(callback); }
  int numLoops() const override { return _loopCounter; }
  void setNumLoops(int loops) override;
  const std::shared_ptr<platform::AudioChannel>& channel() const override { return _channel; }
  double position() const override;

  // For the clip: -1 keeps a component.
  void setVolumeComponents(double type, double sound);
  void setMuteComponents(bool type, bool clip, bool channel);
  void fadeIn();
  void fadeOut();
  void setFadeInTime(double seconds);
  void setFadeOutTime(double seconds) { _fadeOutTime = seconds; }
  void setSpawnIntensity(double seconds) { _spawnIntensity = seconds; }
  double pan() const { return _pan; }
  const Callback& onCompleteFunc() const { return _onComplete; }
  const Callback& onLoopFunc() const { return _onLoop; }
  double finalVolume() const { return _finalVolume; }
  bool paused() const { return _paused; }

 private:
  std::shared_ptr<SoundClipChannel> self() { return std::static_pointer_cast<SoundClipChannel>(shared_from_this()); }
  std::weak_ptr<SoundClipChannel> weakSelf() { return self(); }
  double clipLength() const;
  int typeDefaultLoops() const;
  bool anyMuted() const { return _typeMuted || _soundMuted || _channelMuted; }
  double audibleVolume() const { return anyMuted() ? 0 : _finalVolume; }
  void startAudio();
  void dropAudio();
  void after(double seconds, void (SoundClipChannel::*step)());
  void endOfPass();
  void spawnRepeat();
  void fadeOutAtEnd();
  void fadeTo(double volume, double seconds, void (SoundClipChannel::*then)());
  void stopNow();
  void end();
  void applyVolume();
  // Runs a caller's callback; false when it ended, paused or restarted this channel meanwhile.
  bool call(const Callback& callback);

  std::shared_ptr<platform::DecodedSound> _sound;
  std::shared_ptr<platform::AudioChannel> _channel;
  int _type;
  bool _typeMuted = false;
  bool _soundMuted = false;
  bool _channelMuted = false;
  double _typeVolume = 1;
  double _soundVolume = 1;
  double _finalVolume = 1;
  int _loopCounter;
  double _position;
  Callback _onLoop;
  Callback _onComplete;
  bool _paused = false;
  bool _removed = false;
  std::weak_ptr<SoundClip> _soundClip;
  double _pan = 0;
  double _fadeInTime = 0;
  double _fadeOutTime = 0;
  double _spawnIntensity = 0;
  bool _spawnPending = false;
  bool _stopping = false;           // a stop is fading out; volume changes leave that fade alone
  std::uint64_t _audioGeneration = 0;  // counts audio channels started and dropped
  platform::TweenEngine* _tweens;
};

}  // namespace pelloria
