/*
 * Hands a flow event's values to the platform event, never cancelable.
 */
#include "events/GameFlowEvent.h"

namespace pelloria {

GameFlowEvent::GameFlowEvent(std::string type, bool bubbles, std::any data)
    : platform::Event(std::move(type), bubbles, false, std::move(data)) {}

}  // namespace pelloria
