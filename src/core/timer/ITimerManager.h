#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/common/IDestroyable.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class ITickTimer;

// Advances registered tick timers once per frame with the real time passed, scaled by each
// timer's and the manager's speed. Reports "tte.update" every unpaused frame and "tte.tick"
// on each whole second of its own timer.
class ITimerManager : public IDestroyable, public platform::EventDispatcher {
 public:
  using Callback = std::function<void()>;

  // The manager calls the given callbacks on the timer's update, tick and completion; with
  // autoRemove a completed timer leaves the manager. The timer is not started. With an owner
  // (a shared_ptr of the object, or its OwnerToken) the owner is held while a callback runs,
  // and the timer leaves the manager unheard once the owner is gone.
  virtual std::shared_ptr<ITickTimer> addTimer(const std::shared_ptr<ITickTimer>& timer, Callback onUpdate = {},
                                               Callback onTick = {}, Callback onComplete = {},
                                               bool autoRemove = true, std::weak_ptr<const void> owner = {}) = 0;
  // Null, and nothing added, when the name is taken.
  virtual std::shared_ptr<ITickTimer> addNamedTimer(const std::string& name, const std::shared_ptr<ITickTimer>& timer,
                                                    Callback onUpdate = {}, Callback onTick = {},
                                                    Callback onComplete = {}, bool autoRemove = true,
                                                    std::weak_ptr<const void> owner = {}) = 0;
  virtual std::shared_ptr<ITickTimer> findTimer(const std::string& name) const = 0;
  virtual void removeTimer(const std::shared_ptr<ITickTimer>& timer) = 0;
  virtual void removeTimerByName(const std::string& name) = 0;
  // Unscaled milliseconds between the last two frames that ran unpaused.
  virtual double elapsedTime() const = 0;
  virtual bool paused() const = 0;
  virtual void setPaused(bool paused) = 0;
  virtual double speed() const = 0;
  virtual void setSpeed(double speed) = 0;
};

}  // namespace pelloria
