/*
 * Checks how text becomes a number and how that number becomes a 32-bit integer. One table drives
 * both conversions, so each text states its double and its int side by side. The double may be NaN
 * or infinite, while the integer conversion gives 0 for both. A separate test covers the unsigned
 * conversion.
 */
#include "platform/xml/Number.h"

#include <cmath>
#include <string>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "CaseName.h"

namespace pelloria::platform {
namespace {

// 260 hex digits of F make 1040 bits, past the range of a double. It is a named string because the
// table keeps a bare pointer into it.
const std::string HUGE_HEX = "0x" + std::string(260, 'F');

struct TextCase {
  const char* rule;
  const char* text;
  double number;  // NaN where the text is not a number
  // The number cut toward zero, then wrapped modulo 2^32 into the signed range.
  std::int32_t asInt;
};

// GoogleTest finds this by argument lookup and prints the text in place of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

class NumberFromText : public testing::TestWithParam<TextCase> {};

TEST_P(NumberFromText, ReadsAsTheScriptRuntimeDoes) {
  const TextCase& c = GetParam();
  double value = number::fromText(c.text);
  // NaN compares unequal to itself, so it needs a check of its own.
  if (std::isnan(c.number)) {
    EXPECT_TRUE(std::isnan(value)) << c.rule << ": got " << value;
  } else {
    EXPECT_EQ(value, c.number) << c.rule;
  }
  EXPECT_EQ(number::int32FromText(c.text), c.asInt) << c.rule;
}

// Wrapping keeps the low 32 bits: 4294967297 is 2^32 + 1 and gives 1. The 58-bit hex text shows
// the rounding: a double drops its last five bits, so ...11f becomes ...120, and the low half
// F931F120 reads as -114167520. The smallest int is written as -2147483647 - 1 because 2147483648
// does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Rules, NumberFromText, testing::Values(
    TextCase{"whole number", "25", 25, 25},
    TextCase{"negative", "-1", -1, -1},
    TextCase{"plus sign", "+7", 7, 7},
    TextCase{"surrounding white space", " \t25\n ", 25, 25},
    TextCase{"empty is zero", "", 0, 0},
    TextCase{"blank is zero", "  \n", 0, 0},
    TextCase{"fraction cut toward zero", "2.7", 2.7, 2},
    TextCase{"negative fraction cut toward zero", "-2.7", -2.7, -2},
    TextCase{"leading point", ".5", 0.5, 0},
    TextCase{"trailing point", "5.", 5, 5},
    TextCase{"exponent", "1e3", 1000, 1000},
    TextCase{"negative exponent", "25e-1", 2.5, 2},
    TextCase{"hex", "0x1F", 31, 31},
    TextCase{"hex upper case", "0XFF", 255, 255},
    TextCase{"hex colour wraps to a negative int", "0xFFFFFFFF", 4294967295.0, -1},
    TextCase{"hex past 53 bits is rounded once", "0x31f11fff931f11f", 2.249182974869466e+17, -114167520},
    TextCase{"hex past the largest number is infinite", HUGE_HEX.c_str(), Inf, 0},
    TextCase{"word is not a number", "abc", NaN, 0},
    TextCase{"trailing garbage", "25abc", NaN, 0},
    TextCase{"inner space", "2 5", NaN, 0},
    TextCase{"lone sign", "-", NaN, 0},
    TextCase{"lone point", ".", NaN, 0},
    TextCase{"exponent without digits", "1e", NaN, 0},
    TextCase{"hex without digits", "0x", NaN, 0},
    TextCase{"bad hex digit", "0x1G", NaN, 0},
    TextCase{"signed hex is not a number", "-0x10", NaN, 0},
    TextCase{"C's inf is not a number", "inf", NaN, 0},
    TextCase{"C's nan is not a number", "nan", NaN, 0},
    TextCase{"true is not a number", "true", NaN, 0},
    TextCase{"Infinity", "Infinity", Inf, 0},
    TextCase{"negative Infinity", "-Infinity", -Inf, 0},
    TextCase{"overflow is infinite", "1e400", Inf, 0},
    TextCase{"underflow is zero", "1e-400", 0, 0},
    TextCase{"beyond 32 bits wraps", "4294967297", 4294967297.0, 1},
    TextCase{"just past int max wraps", "2147483648", 2147483648.0, -2147483647 - 1}),
    pelloria::test::CaseName{});

TEST(NumberToUint32, CutsAndWraps) {
  // Modulo 2^32, -1 becomes 4294967295.
  EXPECT_EQ(number::toUint32(-1), 4294967295u);
  EXPECT_EQ(number::toUint32(3.9), 3u);
  EXPECT_EQ(number::toUint32(NaN), 0u);
  EXPECT_EQ(number::uint32FromText("0xFFFFFFFF"), 4294967295u);
}

}  // namespace
}  // namespace pelloria::platform
