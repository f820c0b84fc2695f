#include "connect/BackgroundAction.h"

#include "connect/AsyncStatus.h"
#include "platform/events/Event.h"

namespace pelloria {

BackgroundAction::BackgroundAction(std::function<void()> action)
    : _action(std::move(action)), _status(&AsyncStatus::Started()) {}

void BackgroundAction::execute() {
  if (!_action) return;
  try {
    _action();
    _status = &AsyncStatus::Completed();
  } catch (...) {
    _exception = std::current_exception();
    _status = &AsyncStatus::Exception();
  }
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
  if (_status != &AsyncStatus::Started()) notify();
}

void BackgroundAction::notify() {
  dispatchEventWith(platform::Event::COMPLETE);
  for (const auto& listener : _completeActions)
    EventDispatcher::removeEventListener(platform::Event::COMPLETE, listener);
  _completeActions.clear();
}

}  // namespace pelloria
