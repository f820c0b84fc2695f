#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace pelloria {

// One analytics event as it is queued, stored and sent.
struct EventMessage {
  std::string eventName;
  std::string eventId;
  std::optional<std::string> sentTime;  // none until first sent
  std::string appId;
  std::string hostId;
  std::string SDK;
  platform::json::Value payload = platform::json::Value::object();
  std::string eventTime;
  std::int64_t createTimeNumber = 0;  // milliseconds since the epoch

  // 1 when a was made later, -1 earlier, 0 in the same millisecond.
  static int compareByCreateTime(const EventMessage& a, const EventMessage& b);

  // The nine members, named as the fields.
  platform::json::Value toJson() const;
  // The text of toJson(), written without building the tree: a batch's body is 1,000 of these.
  std::string toJsonText() const;
  // A message only when all nine members are there with their kinds.
  static std::optional<EventMessage> fromJson(const platform::json::Value& value);
};

}  // namespace pelloria
