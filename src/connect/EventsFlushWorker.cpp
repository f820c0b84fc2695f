/*
 * Runs the manager's flush from a timer until the worker is disposed or destroyed.
 */
#include "connect/EventsFlushWorker.h"

#include <exception>

#include "connect/ITimer.h"
#include "connect/TimeSpan.h"
#include "connect/TrackingManager.h"
#include "core/DebugTrace.h"

namespace pelloria {

EventsFlushWorker::EventsFlushWorker(Settings settings, std::unique_ptr<ITimer> timer)
    : _settings(std::move(settings)), _timer(std::move(timer)) {}

EventsFlushWorker::~EventsFlushWorker() { dispose(); }

void EventsFlushWorker::initialize(TrackingManager& manager) {
  _manager = &manager;
  _timer->init(
      [this] {
        // A failed flush is only logged, so the exception does not reach the timer and a later
        // tick can try again.
        try {
          _manager->flushEvents();
        } catch (const std::exception& error) {
          DebugTrace::write(std::string("Events => autoFlushEvents :: ") + error.what());
        }
      },
      TimeSpan(_settings.flushTime()));
}

void EventsFlushWorker::dispose() {
  // The timer stops before the manager is cleared, because its action uses _manager without a null
  // check.
  if (_timer) _timer->dispose();
  _manager = nullptr;
}

}  // namespace pelloria
