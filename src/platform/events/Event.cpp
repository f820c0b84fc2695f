/*
 * Sets an event's fields at construction, and through reset clears a used one so it can be
 * dispatched again.
 */
#include "platform/events/Event.h"

namespace pelloria::platform {

Event::Event(std::string type, bool bubbles, bool cancelable, std::any data)
    : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable), _data(std::move(data)) {}

void Event::reset(std::string type, bool bubbles, std::any data) {
  _type = std::move(type);
  _bubbles = bubbles;
  // A reused event cannot be cancelled: preventDefault() then has no effect.
  _cancelable = false;
  _data = std::move(data);
  _target = _currentTarget = nullptr;
  _stopsPropagation = _stopsImmediatePropagation = _defaultPrevented = false;
}

}  // namespace pelloria::platform
