/*
 * Adds a JSON payload to the platform event and renders the whole as one line of text. The phase
 * is not stored: it is worked out from the event's two targets each time the text is made.
 */
#include "core/networking/networkManager/NetworkManagerEvent.h"

namespace pelloria::networking {

namespace {

int phaseOf(const platform::Event& event) {
  if (!event.currentTarget()) return 0;
  return event.currentTarget() == event.target() ? 2 : 3;
}

const char* flag(bool value) { return value ? "true" : "false"; }

}  // namespace

NetworkManagerEvent::NetworkManagerEvent(std::string type, platform::json::Value data, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable), _data(std::move(data)) {}

// The copy is built from type, data and flags alone; the targets are not passed on.
NetworkManagerEvent NetworkManagerEvent::clone() const {
  return NetworkManagerEvent(type(), _data, bubbles(), cancelable());
}

std::string NetworkManagerEvent::toString() const {
  return "[NetworkManagerEvent type=\"" + type() + "\" data=" + platform::json::stringify(_data) +
         " bubbles=" + flag(bubbles()) + " cancelable=" + flag(cancelable()) +
         " eventPhase=" + std::to_string(phaseOf(*this)) + "]";
}

}  // namespace pelloria::networking
