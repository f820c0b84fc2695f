/*
 * Splits deferred work into running and reporting, so that a worker can run several actions before
 * any of them reports. run keeps the outcome or the exception, finish makes it the status, and
 * notify dispatches COMPLETE and then drops the listeners.
 */
#include "connect/BackgroundAction.h"

#include <utility>

#include "connect/AsyncStatus.h"
#include "platform/events/Event.h"

namespace pelloria {

BackgroundAction::BackgroundAction(std::function<void()> action)
    : _action(std::move(action)), _status(&AsyncStatus::Started()) {}

void BackgroundAction::execute() {
  run();
  finish();
}

void BackgroundAction::run() {
  // After destroy there is no work, so no outcome is set and finish stays silent too.
  if (!_action) return;
  try {
    _action();
    _outcome = &AsyncStatus::Completed();
  } catch (...) {
    _exception = std::current_exception();
    _outcome = &AsyncStatus::Exception();
  }
}

void BackgroundAction::finish() {
  if (!_outcome) return;
  // Emptying the outcome keeps a second finish from reporting again.
  _status = std::exchange(_outcome, nullptr);
  notify();
}

void BackgroundAction::cancel() {
  _status = &AsyncStatus::Canceled();
  notify();
}

void BackgroundAction::destroy() {
  for (const auto& listener : _completeActions)
    EventDispatcher::removeEventListener(platform::Event::COMPLETE, listener);
  _completeActions.clear();
  _action = nullptr;
}

void BackgroundAction::addEventListener(std::string_view type, const platform::Listener& listener) {
  EventDispatcher::addEventListener(type, listener);
  if (type != platform::Event::COMPLETE) return;
  _completeActions.push_back(listener);
  // The work has already finished or been cancelled, so a late listener is told at once.
  if (_status != &AsyncStatus::Started()) notify();
}

void BackgroundAction::notify() {
  dispatchEventWith(platform::Event::COMPLETE);
  for (const auto& listener : _completeActions)
    EventDispatcher::removeEventListener(platform::Event::COMPLETE, listener);
  _completeActions.clear();
}

}  // namespace pelloria
