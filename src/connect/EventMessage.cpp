/*
 * Converts an analytics event to JSON, as a tree or directly as text, and reads it back from a
 * tree. Both writers go through eachMember(), so a member added there reaches both, while
 * fromJson() keeps its own list of names and its own count and must be changed along with it.
 * Reading is all or nothing: a value that fails a check yields no message.
 */
#include "connect/EventMessage.h"

namespace pelloria {
namespace {

using platform::json::Value;

// The pointer refers into object, so it is good only while object lives unchanged; null means the
// member is missing.
const Value* member(const Value& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// A missing member and one of another kind both give none, so callers need a single check.
std::optional<std::string> text(const Value& object, const char* name) {
  const Value* value = member(object, name);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// The nine members in their order, each handed to write(name, value).
template <class Write>
void eachMember(const EventMessage& message, Write&& write) {
  write("eventName", Value(message.eventName));
  write("eventId", Value(message.eventId));
  write("sentTime", message.sentTime ? Value(*message.sentTime) : Value());
  write("appId", Value(message.appId));
  write("hostId", Value(message.hostId));
  write("SDK", Value(message.SDK));
  write("payload", message.payload);
  write("eventTime", Value(message.eventTime));
  write("createTimeNumber", Value(message.createTimeNumber));
}

}  // namespace

// Compares instead of subtracting, since a difference of 64-bit times may not fit the int result:
// 3,000,000,000 ms, about 35 days, is already too large.
int EventMessage::compareByCreateTime(const EventMessage& a, const EventMessage& b) {
  if (a.createTimeNumber > b.createTimeNumber) return 1;
  return a.createTimeNumber < b.createTimeNumber ? -1 : 0;
}

Value EventMessage::toJson() const {
  Value json = Value::object();
  eachMember(*this, [&json](const char* name, const Value& value) { json[name] = value; });
  return json;
}

std::string EventMessage::toJsonText() const {
  std::string text = "{";
  eachMember(*this, [&text](const char* name, const Value& value) {
    // Only the opening brace is there before the first member, so size 1 means no comma yet.
    if (text.size() > 1) text += ',';
    text += '"';
    // Names are fixed literals with nothing to escape; only the values need stringify().
    text += name;
    text += "\":";
    text += platform::json::stringify(value);
  });
  return text + '}';
}

std::optional<EventMessage> EventMessage::fromJson(const Value& value) {
  // With the nine names checked below, the exact count also turns away an object that has an extra
  // member.
  if (!value.is_object() || value.size() != 9) return std::nullopt;
  const Value* sent = member(value, "sentTime");
  const Value* payload = member(value, "payload");
  const Value* created = member(value, "createTimeNumber");
  auto name = text(value, "eventName"), id = text(value, "eventId"), appId = text(value, "appId"),
       hostId = text(value, "hostId"), sdk = text(value, "SDK"), time = text(value, "eventTime");
  if (!name || !id || !appId || !hostId || !sdk || !time) return std::nullopt;
  // The member must be present even when the message was never sent; toJson() writes null for that
  // case, and it is read back as none.
  if (!sent || !(sent->is_string() || sent->is_null())) return std::nullopt;
  if (!payload || !payload->is_object() || !created || !created->is_number_integer()) return std::nullopt;
  EventMessage message;
  message.eventName = std::move(*name);
  message.eventId = std::move(*id);
  if (sent->is_string()) message.sentTime = sent->get<std::string>();
  message.appId = std::move(*appId);
  message.hostId = std::move(*hostId);
  message.SDK = std::move(*sdk);
  message.payload = *payload;
  message.eventTime = std::move(*time);
  message.createTimeNumber = created->get<std::int64_t>();
  return message;
}

}  // namespace pelloria
