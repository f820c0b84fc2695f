#pragma once

#include <cstddef>
#include <string_view>

namespace pelloria::platform {

// Reading UTF-8 one character at a time. Each byte that does not start a well-formed sequence
// (stray continuation bytes, overlong forms, surrogates, code points past U+10FFFF, a sequence
// cut short) reads as one replacement character, so any bytes can be walked safely.
class Utf8 {
 public:
  static constexpr char32_t REPLACEMENT = 0xFFFD;

  // The length of the well-formed sequence at i, or 0 when there is none.
  static std::size_t sequenceLength(std::string_view text, std::size_t i);
  // The character at i, and i moved past it (one byte for a malformed one).
  static char32_t next(std::string_view text, std::size_t& i);
};

}  // namespace pelloria::platform
