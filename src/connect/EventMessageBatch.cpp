/*
 * Builds the body of a batch request, either as a JSON tree or by joining the messages' own texts.
 * The two forms must be kept in step by hand. Entries are dereferenced unchecked, so the list must
 * hold no null pointers.
 */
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

std::string EventMessageBatch::toJsonText() const {
  std::string text = "{\"eventMessages\":[";
  for (std::size_t i = 0; i < eventMessages.size(); ++i) {
    if (i > 0) text += ',';
    text += eventMessages[i]->toJsonText();
  }
  // An empty batch without a time gives {"eventMessages":[],"sentTime":null}.
  return text + "],\"sentTime\":" +
         platform::json::stringify(sentTime ? platform::json::Value(*sentTime) : platform::json::Value()) + '}';
}

}  // namespace pelloria
