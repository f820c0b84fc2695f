#pragma once

#include <map>
#include <vector>

#include "core/timer/ITimerManager.h"
#include "platform/events/WeakOwner.h"

namespace pelloria {

// Driven by the frame source's "frameTick" and timed by the clock (the runtime's monotonic
// milliseconds in the game, a virtual clock in tests). Timers added while a frame updates the
// list wait for the next frame; timers removed meanwhile are not updated again.
class TimerManager : public ITimerManager {
 public:
  using Clock = std::function<double()>;

  TimerManager(platform::EventDispatcher& frames, Clock clock);

  std::shared_ptr<ITickTimer> addTimer(const std::shared_ptr<ITickTimer>& timer, Callback onUpdate = {},
                                       Callback onTick = {}, Callback onComplete = {}, bool autoRemove = true,
                                       std::weak_ptr<const void> owner = {}) override;
  std::shared_ptr<ITickTimer> addNamedTimer(const std::string& name, const std::shared_ptr<ITickTimer>& timer,
                                            Callback onUpdate = {}, Callback onTick = {}, Callback onComplete = {},
                                            bool autoRemove = true, std::weak_ptr<const void> owner = {}) override;
  std::shared_ptr<ITickTimer> findTimer(const std::string& name) const override;
  void removeTimer(const std::shared_ptr<ITickTimer>& timer) override;
  void removeTimerByName(const std::string& name) override;
  double elapsedTime() const override { return _elapsedTime; }
  bool paused() const override { return _paused; }
  void setPaused(bool paused) override { _paused = paused; }
  double speed() const override { return _speed; }
  void setSpeed(double speed) override { _speed = speed; }
  void destroy() override;

 private:
  // What addTimer was given for one timer: its callbacks by event type, and their owner.
  struct Registration {
    std::map<std::string, Callback, std::less<>> callbacks;
    platform::WeakOwner owner;
  };

  void onFrame();
  void forward(platform::Event& event);
  void onTimerComplete(platform::Event& event);
  bool isRegistered(const std::shared_ptr<ITickTimer>& timer) const;
  bool ownerGone(const ITickTimer& timer) const;
  std::shared_ptr<ITickTimer> registeredTimer(const platform::Event& event) const;
  void advance(ITickTimer& timer, double frameTime) const;

  platform::Listener _frameListener;
  platform::Listener _forwardListener;
  platform::Listener _completeListener;
  platform::Listener _ownTimerListener;
  std::map<std::string, std::shared_ptr<ITickTimer>, std::less<>> _timerMap;
  std::map<const platform::EventDispatcher*, Registration> _registrations;
  std::vector<std::shared_ptr<ITickTimer>> _timerList;
  Clock _clock;
  bool _paused = false;
  double _lastTime;
  double _elapsedTime = 0;
  std::shared_ptr<ITickTimer> _gameTimer;
  double _speed = 1;
};

}  // namespace pelloria
