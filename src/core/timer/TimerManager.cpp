/*
 * On a frame signal the clock time passed is measured once and handed, scaled, to the registered
 * timers and last to an internal timer, whose update and tick events the manager repeats as its
 * own. Timers answer through events: one shared listener finds the callbacks stored for the
 * event's target, another removes finished timers. A timer's list entry, registration and optional
 * name belong together, so they are added and dropped through the add and remove methods. Calling
 * destroy releases the frame listener and empties all three.
 */
#include "core/timer/TimerManager.h"

#include <algorithm>

#include "core/timer/TickTimer.h"
#include "core/timer/TickTimerEvent.h"

namespace pelloria {

namespace {

constexpr const char* FORWARDED[] = {TickTimerEvent::UPDATE, TickTimerEvent::TICK, TickTimerEvent::COMPLETE};

}  // namespace

// _lastTime calls _clock while members are being initialised, which needs _clock to be declared
// before it in the class. The internal timer is made unpaused, as nothing starts it later.
TimerManager::TimerManager(platform::EventDispatcher& frames, Clock clock)
    : _frameListener(platform::makeListener([this](platform::Event&) { onFrame(); })),
      _forwardListener(platform::makeListener([this](platform::Event& event) { forward(event); })),
      _completeListener(platform::makeListener([this](platform::Event& event) { onTimerComplete(event); })),
      _ownTimerListener(platform::makeListener([this](platform::Event& event) {
        // The incoming event belongs to the internal timer's dispatch, so a new one of the same
        // type is sent from the manager.
        TickTimerEvent own(event.type());
        dispatchEvent(own);
      })),
      _clock(std::move(clock)),
      _lastTime(_clock()),
      _gameTimer(std::make_shared<TickTimer>(false)) {
  // The handles die with the manager, which ends every subscription it made.
  frames.addEventListener(platform::Event::FRAME_TICK, _frameListener);
  _gameTimer->addEventListener(TickTimerEvent::TICK, _ownTimerListener);
  _gameTimer->addEventListener(TickTimerEvent::UPDATE, _ownTimerListener);
}

// A 20 ms frame with timer speed 2 and manager speed 3 advances the timer by 120 ms.
void TimerManager::advance(ITickTimer& timer, double frameTime) const {
  timer.update(frameTime * timer.speed() * _speed);
}

void TimerManager::onFrame() {
  const auto keepAlive = weak_from_this().lock();  // a callback may drop the manager
  const double now = _clock();
  if (!_paused) {
    _elapsedTime = now - _lastTime;
    // Callbacks may add or remove timers during the loop, which would invalidate iterators into
    // _timerList. The copy also keeps each timer alive while it is updated.
    const auto timers = _timerList;
    for (const auto& timer : timers) {
      // An earlier timer's callback may have removed this one since the copy was made.
      if (!isRegistered(timer)) continue;
      if (ownerGone(*timer)) removeTimer(timer);
      else advance(*timer, _elapsedTime);
    }
    // A callback in the loop may have called destroy, which resets this timer.
    if (_gameTimer) advance(*_gameTimer, _elapsedTime);
  }
  _lastTime = now;  // also while paused: resuming brings no catch-up step
}

bool TimerManager::isRegistered(const std::shared_ptr<ITickTimer>& timer) const {
  return std::find(_timerList.begin(), _timerList.end(), timer) != _timerList.end();
}

// A timer with no registration counts as still owned.
bool TimerManager::ownerGone(const ITickTimer& timer) const {
  const auto found = _registrations.find(&timer);
  return found != _registrations.end() && found->second.owner.gone();
}

std::shared_ptr<ITickTimer> TimerManager::addTimer(const std::shared_ptr<ITickTimer>& timer, Callback onUpdate,
                                                   Callback onTick, Callback onComplete, bool autoRemove,
                                                   std::weak_ptr<const void> owner) {
  if (!timer) return nullptr;
  _timerList.push_back(timer);
  Registration registration{{}, platform::WeakOwner(std::move(owner))};
  auto& table = registration.callbacks;
  if (onUpdate) table[TickTimerEvent::UPDATE] = std::move(onUpdate);
  if (onTick) table[TickTimerEvent::TICK] = std::move(onTick);
  if (onComplete) table[TickTimerEvent::COMPLETE] = std::move(onComplete);
  // Only event types that have a callback are subscribed, so forward is not called for the rest.
  for (const auto& [type, callback] : table) timer->addEventListener(type, _forwardListener);
  // Keyed by the timer's address, which forward later receives as the event's target.
  _registrations[timer.get()] = std::move(registration);
  // Subscribed even without onComplete, because automatic removal depends on it. It follows the
  // forwarding listener: if removal came first, the registration would be gone and the completion
  // callback would be lost.
  timer->addEventListener(TickTimerEvent::COMPLETE, _completeListener);
  timer->setAutoRemove(autoRemove);
  return timer;
}

std::shared_ptr<ITickTimer> TimerManager::addNamedTimer(const std::string& name, const std::shared_ptr<ITickTimer>& timer,
                                                        Callback onUpdate, Callback onTick, Callback onComplete,
                                                        bool autoRemove, std::weak_ptr<const void> owner) {
  if (!timer || _timerMap.contains(name)) return nullptr;
  // removeTimer finds the map entry through the timer's own name, so the two must match.
  timer->setTimerName(name);
  _timerMap[name] = timer;
  return addTimer(timer, std::move(onUpdate), std::move(onTick), std::move(onComplete), autoRemove,
                  std::move(owner));
}

std::shared_ptr<ITickTimer> TimerManager::findTimer(const std::string& name) const {
  const auto found = _timerMap.find(name);
  return found == _timerMap.end() ? nullptr : found->second;
}

void TimerManager::removeTimer(const std::shared_ptr<ITickTimer>& timer) {
  // Removing a timer twice, or one that was never added, does nothing.
  if (!timer || !isRegistered(timer)) return;
  for (const char* type : FORWARDED) timer->removeEventListener(type, _forwardListener);
  timer->removeEventListener(TickTimerEvent::COMPLETE, _completeListener);
  std::erase(_timerList, timer);
  _registrations.erase(timer.get());
  // The timer may have been renamed to a name that another timer holds here, so the entry goes
  // only if it points to this timer.
  if (const auto named = _timerMap.find(timer->timerName()); named != _timerMap.end() && named->second == timer)
    _timerMap.erase(named);
}

void TimerManager::removeTimerByName(const std::string& name) {
  const auto timer = findTimer(name);
  if (!timer) return;
  _timerMap.erase(name);  // the timer may since have been given another name
  removeTimer(timer);
}

// Serves every registered timer through a single listener; the event's target tells which timer's
// callbacks apply.
void TimerManager::forward(platform::Event& event) {
  const auto registration = _registrations.find(event.target());
  if (registration == _registrations.end()) return;
  const auto& [callbacks, owner] = registration->second;
  const auto callback = callbacks.find(event.type());
  if (callback == callbacks.end()) return;
  if (owner.gone()) return removeTimer(registeredTimer(event));  // it died during this frame's advance
  const auto heldOwner = owner.hold();
  const Callback call = callback->second;  // the callback may remove its own timer
  call();
}

// An event carries only a raw target pointer; this recovers the shared pointer that removeTimer
// needs, or null once the timer has left the list.
std::shared_ptr<ITickTimer> TimerManager::registeredTimer(const platform::Event& event) const {
  const auto found = std::find_if(_timerList.begin(), _timerList.end(),
                                  [&](const auto& timer) { return timer.get() == event.target(); });
  return found == _timerList.end() ? nullptr : *found;
}

void TimerManager::onTimerComplete(platform::Event& event) {
  const auto timer = registeredTimer(event);
  if (!timer) return;
  // With numLoops 3, completion at loop 2 keeps the timer and at loop 3 removes it.
  if (timer->autoRemove() && timer->loop() >= timer->numLoops() && timer->numLoops() != -1) removeTimer(timer);
}

void TimerManager::destroy() {
  _frameListener.reset();
  _ownTimerListener.reset();
  _timerMap.clear();
  _timerList.clear();
  // Timers that live on elsewhere may still reach forward, which finds no registration and
  // returns.
  _registrations.clear();
  _lastTime = _elapsedTime = 0;
  _gameTimer.reset();
}

}  // namespace pelloria
