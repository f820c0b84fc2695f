#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace pelloria {

struct EventMessage;

// Messages sent in one request, in the order they were taken from the queues.
struct EventMessageBatch {
  std::vector<std::shared_ptr<EventMessage>> eventMessages;
  std::optional<std::string> sentTime;

  platform::json::Value toJson() const;
  std::string toJsonText() const;  // the text of toJson(), built from the messages' texts
};

}  // namespace pelloria
