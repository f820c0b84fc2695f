#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/json/Json.h"

namespace pelloria {

// An event of the hosting-page manager; the data object travels with copies.
class CommunicationEvent : public platform::Event {
 public:
  static constexpr const char* ON_ACTION_PAUSE = "CommunicationManager.pause";
  static constexpr const char* ON_ACTION_RESUME = "CommunicationManager.resume";
  static constexpr const char* ON_COMMUNICATION_INITIALIZED = "CommunicationManager.ON_COMMUNICATION_INITIALIZED";
  // The data is the completed request's requestId.
  static constexpr const char* ON_REQUEST_COMPLETED = "CommunicationManager.ON_REQUEST_COMPLETED";

  explicit CommunicationEvent(std::string type, platform::json::Value data = nullptr, bool bubbles = false,
                              bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable), _data(std::move(data)) {}

  const platform::json::Value& data() const { return _data; }

 private:
  platform::json::Value _data;
};

}  // namespace pelloria
