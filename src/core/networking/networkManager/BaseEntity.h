#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace pelloria::networking {

// The base of every record the platform sends, with the readers its fields use. A null or
// missing JSON value stands for "none".
class BaseEntity {
 public:
  virtual ~BaseEntity() = default;

  virtual void deserializeObject(const platform::json::Value& data) {}
  virtual platform::json::Value serializeObject() const { return platform::json::Value::object(); }
  virtual void destroy() {}

  // None stays none; anything else becomes its text.
  static std::optional<std::string> parseAsString(const platform::json::Value& value);
  // True exactly for the text "true" in any case.
  static bool parseAsBoolean(const platform::json::Value& value);
  // Milliseconds since the epoch; none for none, the empty text or a text without digits.
  static std::optional<double> parseAsUnixData(const platform::json::Value& value);
  // The leading integer of the value's text, as the platform writes ids and flags; 0 otherwise.
  static std::int64_t parseAsInteger(const platform::json::Value& value);

  // The member's value, or null when the record lacks it or is not an object.
  static const platform::json::Value& member(const platform::json::Value& record, const char* name);
};

}  // namespace pelloria::networking
