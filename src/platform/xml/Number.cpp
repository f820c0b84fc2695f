#include "platform/xml/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace pelloria::platform::number {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Rounded once, as the runtime does: adding digit by digit rounds again at every step past 53
// bits and drifts from the right value.
double hexValue(std::string_view digits) {
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isHexDigit)) return NOT_A_NUMBER;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
  return error == std::errc::result_out_of_range ? std::numeric_limits<double>::infinity() : value;
}

// from_chars accepts forms the script runtime refuses ("inf", "nan", hex floats), so the
// shape is checked first: digits, an optional point with digits, an optional exponent.
bool isDecimalShape(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

double decimalValue(std::string_view text) {
  if (!isDecimalShape(text)) return NOT_A_NUMBER;
  bool negative = text.front() == '-';
  if (text.front() == '+' || negative) text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range || end != text.data() + text.size()) {
    // strtod saturates to infinity or zero as the runtime does; only this rare path uses it.
    value = std::strtod(std::string(text).c_str(), nullptr);
  }
  return negative ? -value : value;
}

double infinityValue(std::string_view text) {
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return NOT_A_NUMBER;
}

// The fraction cut, then the value taken modulo 2^32.
double wrapped32(double value) {
  if (!std::isfinite(value)) return 0;
  double modulus = std::fmod(std::trunc(value), 4294967296.0);
  return modulus < 0 ? modulus + 4294967296.0 : modulus;
}

}  // namespace

double fromText(std::string_view text) {
  text = trim(text);
  if (text.empty()) return 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return hexValue(text.substr(2));
  }
  if (text.ends_with("Infinity")) return infinityValue(text);
  return decimalValue(text);
}

std::uint32_t toUint32(double value) { return static_cast<std::uint32_t>(wrapped32(value)); }

std::int32_t toInt32(double value) {
  double unsignedValue = wrapped32(value);
  return static_cast<std::int32_t>(unsignedValue >= 2147483648.0 ? unsignedValue - 4294967296.0 : unsignedValue);
}

std::int32_t int32FromText(std::string_view text) { return toInt32(fromText(text)); }

std::uint32_t uint32FromText(std::string_view text) { return toUint32(fromText(text)); }

}  // namespace pelloria::platform::number
