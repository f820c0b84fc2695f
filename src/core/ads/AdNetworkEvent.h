#pragma once

#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// An ad network's report as an event: the network's text, when it gave one.
class AdNetworkEvent : public platform::Event {
 public:
  explicit AdNetworkEvent(std::string type, std::optional<std::string> message = std::nullopt, bool bubbles = false,
                          bool cancelable = false)
      : platform::Event(std::move(type), bubbles, cancelable), _message(std::move(message)) {}

  const std::optional<std::string>& message() const { return _message; }

 private:
  std::optional<std::string> _message;
};

}  // namespace pelloria
