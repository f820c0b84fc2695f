#pragma once

#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// Dispatched on a hosting-page request when it completes.
class RequestEvent : public platform::Event {
 public:
  static constexpr const char* ON_COMPLETED_REQUEST = "RequestEvents.ON_COMPLETED_REQUEST";

  explicit RequestEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable) {}
};

}  // namespace pelloria
