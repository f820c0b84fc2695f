#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/events/WeakOwner.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/ITweenable.h"

struct Mix_Chunk;

namespace pelloria::platform {

class DecodedSound;

// One pass of a decoded sound on a mixer channel. Its position runs on the runtime's clock
// from the start position; at the end of the pass it frees the mixer channel and gives its end
// notice. Tweens move its "volume".
class AudioChannel : public ITweenable, public std::enable_shared_from_this<AudioChannel> {
 public:
  AudioChannel(std::shared_ptr<DecodedSound> sound, int mixerChannel, double positionMs);
  ~AudioChannel() override;
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  // Starts the mixer and the end timer; made by DecodedSound::play.
  void start(double volume, double pan);

  double position() const;  // ms from the start of the sound
  bool playing() const { return _mixerChannel >= 0; }
  // Frees the mixer channel at once; no end notice follows.
  void stop();

  double volume() const { return _volume; }
  void setVolume(double volume);
  double pan() const { return _pan; }
  void setPan(double pan);

  // Called once when the pass reaches its end; never after stop().
  void setOnEnd(std::function<void()> onEnd, std::weak_ptr<const void> owner = {});

  bool getTweenProperty(std::string_view name, float& value) const override;
  bool setTweenProperty(std::string_view name, float value) override;

 private:
  void reachEnd();
  void release();

  std::shared_ptr<DecodedSound> _sound;
  std::shared_ptr<Mix_Chunk> _chunk;  // a window into the sound's samples, from the start position; recycled
  int _mixerChannel;
  double _startPosition;
  double _startedAt = 0;
  double _stoppedAt = 0;
  double _volume = 1;
  double _pan = 0;
  IRuntime::TimerId _endTimer = 0;
  std::function<void()> _onEnd;
  WeakOwner _onEndOwner;
};

}  // namespace pelloria::platform
