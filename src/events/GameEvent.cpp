/*
 * Passes a game event's type, data and bubbling on to the platform event, and never makes it
 * cancelable.
 */
#include "events/GameEvent.h"

namespace pelloria {

GameEvent::GameEvent(std::string type, std::any data, bool bubbles)
    : platform::Event(std::move(type), bubbles, false, std::move(data)) {}

// Builds a new event from the same type, data and bubbling.
std::shared_ptr<GameEvent> GameEvent::clone() const { return std::make_shared<GameEvent>(type(), data(), bubbles()); }

}  // namespace pelloria
