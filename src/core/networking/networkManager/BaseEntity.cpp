/*
 * Reads the fields of platform records out of JSON values whose types may vary. The text-based
 * readers return their "none" for null and otherwise work on the value's text, while the integer
 * reader takes numbers and strings directly. Records call member first and pass its result to a
 * reader, so a missing field and a null one end the same way.
 */
#include "core/networking/networkManager/BaseEntity.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/networking/networkManager/NetworkManagerUtil.h"

namespace pelloria::networking {

std::optional<std::string> BaseEntity::parseAsString(const platform::json::Value& value) {
  if (value.is_null()) return std::nullopt;
  return NetworkManagerUtil::valueText(value);
}

bool BaseEntity::parseAsBoolean(const platform::json::Value& value) {
  if (value.is_null()) return false;
  std::string text = NetworkManagerUtil::valueText(value);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "true";
}

std::optional<double> BaseEntity::parseAsUnixData(const platform::json::Value& value) {
  if (value.is_null()) return std::nullopt;
  const std::string text = NetworkManagerUtil::valueText(value);
  if (text.empty()) return std::nullopt;
  return NetworkManagerUtil::msFromServerTime(text);
}

std::int64_t BaseEntity::parseAsInteger(const platform::json::Value& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    // The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2.
    return std::isfinite(number) ? static_cast<std::int64_t>(number) : 0;
  }
  if (!value.is_string()) return 0;
  const std::string& text = value.get_ref<const std::string&>();
  auto begin = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  // std::from_chars accepts a minus sign but neither a plus sign nor leading spaces, so both are
  // stepped over first.
  if (begin != text.end() && *begin == '+') ++begin;
  std::int64_t number = 0;
  const auto first = text.data() + (begin - text.begin());
  const auto result = std::from_chars(first, text.data() + text.size(), number);
  // Trailing text is ignored, so "12abc" gives 12; no digits or a value beyond 64 bits gives 0.
  return result.ec == std::errc() ? number : 0;
}

const platform::json::Value& BaseEntity::member(const platform::json::Value& record, const char* name) {
  // Static because a reference to it is returned and must outlive the call.
  static const platform::json::Value none;
  if (!record.is_object()) return none;
  const auto found = record.find(name);
  return found == record.end() ? none : *found;
}

}  // namespace pelloria::networking
