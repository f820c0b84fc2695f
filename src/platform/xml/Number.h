#pragma once

#include <cstdint>
#include <string_view>

// The script runtime's number conversions, which the game's data files were written against:
// a text becomes a number the way Number("...") does, and whole numbers are cut the way
// int(...) and uint(...) do. Used by every reader of XML and JSON data.
namespace pelloria::platform::number {

// Decimal with optional sign, fraction and exponent, "Infinity", or unsigned hex "0x1F";
// surrounding white space is ignored and a blank text is 0. Anything else is NaN.
double fromText(std::string_view text);

// The fraction cut toward zero, then wrapped to 32 bits; NaN and infinities give 0.
std::int32_t toInt32(double value);
std::uint32_t toUint32(double value);

std::int32_t int32FromText(std::string_view text);
std::uint32_t uint32FromText(std::string_view text);

}  // namespace pelloria::platform::number
