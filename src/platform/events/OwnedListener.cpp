/*
 * Pairs a function with an optional owner and runs it only while that owner lives.
 */
#include "platform/events/OwnedListener.h"

#include <utility>

namespace pelloria::platform {

OwnedListener::OwnedListener(ListenerFn fn, std::weak_ptr<const void> owner)
    : _fn(std::move(fn)), _owner(std::move(owner)) {}

Listener makeListener(ListenerFn fn, std::weak_ptr<const void> owner) {
  return std::make_shared<OwnedListener>(std::move(fn), std::move(owner));
}

bool OwnedListener::call(Event& event) const {
  // Held before the test, so an owner found alive cannot die before the call.
  const auto held = _owner.hold();
  if (_owner.gone()) return false;
  if (_fn) _fn(event);
  return true;
}

}  // namespace pelloria::platform
