#include "connect/Utf16Text.h"

namespace pelloria {
namespace {

// The length of the next well-formed UTF-8 sequence at i, or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
  if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return 0;
  if (length == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))) return 0;
  return length;
}

std::size_t unitsOf(std::size_t sequence) { return sequence == 4 ? 2 : 1; }

}  // namespace

std::size_t Utf16Text::length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t sequence = sequenceLength(text, i);
    units += unitsOf(sequence);
    i += sequence == 0 ? 1 : sequence;
  }
  return units;
}

std::string Utf16Text::prefix(std::string_view text, std::size_t limit) {
  std::size_t units = 0, end = 0;
  while (end < text.size()) {
    const std::size_t sequence = sequenceLength(text, end);
    if (units + unitsOf(sequence) > limit) break;
    units += unitsOf(sequence);
    end += sequence == 0 ? 1 : sequence;
  }
  return std::string(text.substr(0, end));
}

}  // namespace pelloria
