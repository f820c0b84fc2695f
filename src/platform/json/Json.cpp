/*
 * Parses text into a JSON tree and writes trees back as compact text. Parsing first scans the raw
 * brackets for depth, then lets the library build the tree, turning its exceptions into an error
 * string. Writing first looks for whole numbers held as doubles and turns them into integers, in a
 * copy if the caller keeps the tree.
 */
#include "platform/json/Json.h"

#include <cmath>

namespace pelloria::platform::json {
namespace {

// Counts brackets outside strings, so nesting is refused before the parser builds it.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  // Without this, the quote in "\"[" would end the string early and its bracket would be counted.
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The library's messages start with an internal tag such as "[json.exception.parse_error.101] ".
std::string withoutTag(const char* message) {
  std::string_view text(message);
  if (!text.empty() && text.front() == '[') {
    std::size_t end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

constexpr double LARGEST_EXACT_INTEGER = 9007199254740992.0;  // 2^53

// 5.0 passes and 5.5 does not. NaN fails because it never equals itself, infinities because they
// exceed the limit, which also keeps the later cast to int64 in range.
bool isWholeFraction(const Value& value) {
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::trunc(number) == number && std::fabs(number) <= LARGEST_EXACT_INTEGER;
}

bool hasWholeFraction(const Value& value) {
  if (!value.is_structured()) return isWholeFraction(value);
  for (const Value& child : value)
    if (hasWholeFraction(child)) return true;
  return false;
}

void writeWholeNumbersAsIntegers(Value& value) {
  if (value.is_structured()) {
    for (Value& child : value) writeWholeNumbersAsIntegers(child);
  } else if (isWholeFraction(value)) {
    value = static_cast<std::int64_t>(value.get<double>());
  }
}

}  // namespace

ParseResult parse(std::string_view text) {
  ParseResult result;
  if (nestsDeeperThan(text, MAX_DEPTH)) {
    result.error = "nesting deeper than " + std::to_string(MAX_DEPTH) + " levels";
    return result;
  }
  // When the parser throws, value is never assigned, so ok() is false.
  try {
    result.value = Value::parse(text.begin(), text.end());
  } catch (const Value::exception& e) {
    result.error = withoutTag(e.what());
  }
  return result;
}

std::string stringify(const Value& value) {
  // Only a tree holding a whole number written as a fraction needs a converted copy.
  if (!hasWholeFraction(value)) return value.dump(-1, ' ', false, Value::error_handler_t::replace);
  // The temporary copy selects the rvalue overload, which changes the copy and leaves the caller's
  // tree alone.
  return stringify(Value(value));
}

std::string stringify(Value&& value) {
  writeWholeNumbersAsIntegers(value);
  return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace pelloria::platform::json
