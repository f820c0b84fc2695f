/*
 * Turns one reply envelope into typed fields. The initialisers set the outcome for a missing or
 * scalar envelope, code 201 and time 0; a usable envelope then overwrites them member by member.
 * Codes and timestamps share one strict number reader, which accepts JSON numbers and numeric
 * texts.
 */
#include "core/networking/networkManager/PlatformCallResult.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/networking/networkManager/ServiceErrorCodes.h"

namespace pelloria::networking {

namespace {

// A number, or a text that is one number and nothing else.
std::optional<double> numberOf(const platform::json::Value& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  double number = 0;
  // The end check rejects trailing characters, and from_chars skips no leading spaces: "5x" and "
  // 5" are both no number.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

int PlatformCallResult::readErrorCode(const platform::json::Value& value) {
  const auto number = numberOf(value);
  // from_chars also accepts "inf" and "nan", which have no integer value.
  if (!number || !std::isfinite(*number)) return 0;
  constexpr double low = std::numeric_limits<int>::min();
  constexpr double high = std::numeric_limits<int>::max();
  // Clamping must come before the cast, because converting a double outside int's range is
  // undefined. "12.7" reads as 12 and "3e10" as 2147483647.
  return static_cast<int>(std::trunc(std::clamp(*number, low, high)));
}

namespace {

// A scalar where a record belongs is no envelope either; a list reads as a record without members.
bool isEnvelope(const platform::json::Value* envelope) {
  return envelope && (envelope->is_object() || envelope->is_array());
}

}  // namespace

PlatformCallResult::PlatformCallResult(const platform::json::Value* envelope)
    : ErrorCode(isEnvelope(envelope) ? 0 : ServiceErrorCodes::DEFAULT_ERROR),
      ts(isEnvelope(envelope) ? std::nan("") : 0) {
  if (!isEnvelope(envelope)) return;
  ErrorCode = readErrorCode(member(*envelope, "ErrorCode"));
  ErrorMessage = parseAsString(member(*envelope, "ErrorMessage"));
  Result = member(*envelope, "Result");
  sign = parseAsString(member(*envelope, "sign"));
  const auto& stamp = member(*envelope, "ts");
  // A missing stamp keeps the NaN set above, while one that is present but unreadable becomes 0.
  if (!stamp.is_null()) ts = numberOf(stamp).value_or(0);
}

// Goes through a small envelope so that the other fields get their usual empty values: no Result,
// and NaN as time.
std::shared_ptr<PlatformCallResult> PlatformCallResult::withCode(int code) {
  const platform::json::Value envelope = {{"ErrorCode", code}};
  return std::make_shared<PlatformCallResult>(&envelope);
}

}  // namespace pelloria::networking
