// Any text through the script runtime's number conversion, against a plain reference written
// from the rules: blanks around are dropped, a blank text is 0, "Infinity" with an optional
// sign, unsigned hexadecimal "0x..." and decimal with sign, fraction and exponent are numbers,
// everything else is NaN; ToInt32 cuts the fraction and wraps modulo 2^32.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/xml/Number.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

void require(bool condition) {
  if (!condition) std::abort();
}

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

bool blank(char c) { return std::strchr(" \t\n\r\v\f", c) != nullptr && c != '\0'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool hexDigit(char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool decimal(const std::string& t) {
  std::size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  for (; i < t.size() && digit(t[i]); ++i) ++digits;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && digit(t[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    for (; i < t.size() && digit(t[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

double reference(std::string_view input) {
  std::string t(input);
  while (!t.empty() && blank(t.front())) t.erase(0, 1);
  while (!t.empty() && blank(t.back())) t.pop_back();
  if (t.empty()) return 0;
  if (t == "Infinity" || t == "+Infinity") return INFINITY;
  if (t == "-Infinity") return -INFINITY;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    for (std::size_t i = 2; i < t.size(); ++i)
      if (!hexDigit(t[i])) return NaN;
    return std::strtod(t.c_str(), nullptr);
  }
  return decimal(t) ? std::strtod(t.c_str(), nullptr) : NaN;
}

std::int32_t referenceInt32(double value) {
  if (!std::isfinite(value)) return 0;
  const long double two32 = 4294967296.0L;
  long double m = std::fmod(static_cast<long double>(std::trunc(value)), two32);
  if (m < 0) m += two32;
  if (m >= two32 / 2) m -= two32;
  return static_cast<std::int32_t>(m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.find('\0') != std::string_view::npos) return 0;  // strtod would stop there
  const double value = pelloria::platform::number::fromText(input);
  require(same(value, reference(input)));
  require(pelloria::platform::number::toInt32(value) == referenceInt32(value));
  return 0;
}
