#include "connect/AnalyticsTimer.h"

#include "connect/TimeSpan.h"

namespace pelloria {

void AnalyticsTimer::init(std::function<void()> action, const TimeSpan& period) {
  dispose();
  _action = std::move(action);
  _period = period.totalMilliseconds();
  start();
}

void AnalyticsTimer::dispose() {
  if (const auto runtime = _runtime.lock(); runtime && _timer) runtime->clearTimer(_timer);
  _timer = 0;
  _action = nullptr;
}

void AnalyticsTimer::start() {
  if (const auto runtime = _runtime.lock())
    _timer = runtime->setTimeout(
        _period, [this] { tick(); }, _token);
}

void AnalyticsTimer::tick() {
  _timer = 0;
  const auto action = _action;  // the action may dispose of this timer
  try {
    action();
  } catch (...) {
    // A failing check must not stop the next one.
  }
  if (_action && !_timer) start();  // unless the action set the timer up again itself
}

}  // namespace pelloria
