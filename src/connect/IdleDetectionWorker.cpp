/*
 * Compares the time since the manager's last event with the idle timeout on a timer, and reports
 * when it is exceeded.
 */
#include "connect/IdleDetectionWorker.h"

#include "connect/ITimer.h"
#include "connect/TrackingManager.h"

namespace pelloria {

IdleDetectionWorker::IdleDetectionWorker(double idleTimeoutMs, std::unique_ptr<ITimer> timer, Clock clock)
    : _idleTimeout(idleTimeoutMs), _timer(std::move(timer)), _clock(std::move(clock)) {}

IdleDetectionWorker::~IdleDetectionWorker() { dispose(); }

void IdleDetectionWorker::initialize(TrackingManager& manager) {
  _manager = &manager;
  // Without init() the timer never gets check(), so nothing is reported.
  if (_idleTimeout.totalMilliseconds() == 0) return;
  _timer->init([this] { check(); }, _checkPeriod);
}

void IdleDetectionWorker::dispose() {
  if (_timer) _timer->dispose();
  _manager = nullptr;
}

void IdleDetectionWorker::check() {
  // With a timeout of 60,000 ms, a silence of exactly 60,000 is not yet idle, but 60,001 is.
  if (static_cast<double>(_clock() - _manager->lastEventTime()) <= _idleTimeout.totalMilliseconds()) return;
  _manager->customEvent("Idle", true, {{"IdleTimeout", _idleTimeout.totalSeconds()}});
}

}  // namespace pelloria
