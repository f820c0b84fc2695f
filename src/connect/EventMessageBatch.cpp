#include "connect/EventMessageBatch.h"

#include "connect/EventMessage.h"

namespace pelloria {

platform::json::Value EventMessageBatch::toJson() const {
  auto messages = platform::json::Value::array();
  for (const auto& message : eventMessages) messages.push_back(message->toJson());
  platform::json::Value json = platform::json::Value::object();
  json["eventMessages"] = std::move(messages);
  json["sentTime"] = sentTime ? platform::json::Value(*sentTime) : platform::json::Value();
  return json;
}

}  // namespace pelloria
