#pragma once

#include <functional>
#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class AudioChannel;
}

namespace pelloria {

// One playback of a clip, which may span many passes and audio channels; ends with
// "sce.complete". Returned by playSound; callers may keep it to pause, resume or stop it.
class ISoundClipChannel : public platform::EventDispatcher {
 public:
  using Callback = std::function<void()>;

  // Sets the sound component (-1 keeps it), the pan and the position, and starts a pass.
  virtual void play(double volume = -1, double startPosition = 0, double pan = 0) = 0;
  virtual void stop(bool immediate = false) = 0;
  virtual void pause() = 0;
  virtual void mute(bool muted = true) = 0;
  virtual void resume(bool restart = true) = 0;
  virtual double volume() const = 0;
  virtual void setVolume(double volume) = 0;
  virtual bool muted() const = 0;
  virtual void setOnLoopComplete(Callback callback) = 0;
  virtual void setOnComplete(Callback callback) = 0;
  virtual int numLoops() const = 0;
  virtual void setNumLoops(int loops) = 0;
  virtual const std::shared_ptr<platform::AudioChannel>& channel() const = 0;
  // The audio channel's position, or the remembered one while there is none (paused).
  virtual double position() const = 0;
};

}  // namespace pelloria
