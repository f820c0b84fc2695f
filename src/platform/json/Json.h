#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The game's JSON reader and writer. Objects keep their members in insertion order, because
// several texts the game sends or signs are compared as written.
namespace pelloria::platform::json {

using Value = nlohmann::ordered_json;

struct ParseResult {
  std::optional<Value> value;
  std::string error;  // the reason and its line and column when value is empty
  bool ok() const { return value.has_value(); }
};

// Deeper nesting than this is refused: data from the network must not exhaust the stack of
// the recursive code that walks values.
inline constexpr int MAX_DEPTH = 512;

ParseResult parse(std::string_view text);

// Compact text as the script runtime writes it: whole numbers without a fraction ("5", not
// "5.0"), NaN and infinities as null, invalid UTF-8 replaced instead of failing.
std::string stringify(const Value& value);
// The same for a value the caller gives up (a temporary): converted in place, never copied.
std::string stringify(Value&& value);

}  // namespace pelloria::platform::json
