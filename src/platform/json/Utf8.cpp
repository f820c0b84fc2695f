/*
 * Checks and decodes UTF-8 at a byte index. The decoder relies on the length check for all
 * validation, so it can combine bits without testing them again.
 */
#include "platform/json/Utf8.h"

namespace pelloria::platform {

// Needs i < text.size(), as the lead byte is read unchecked. Leads 0x80 to 0xC1 and those from
// 0xF5 up give 0.
std::size_t Utf8::sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  // Must come before the loop, which would otherwise read past the end of a sequence cut short.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
  if (length == 3 && ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0))) return 0;
  if (length == 4 && ((lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))) return 0;
  return length;
}

char32_t Utf8::next(std::string_view text, std::size_t& i) {
  const std::size_t length = sequenceLength(text, i);
  if (length == 0) {
    ++i;
    return REPLACEMENT;
  }
  static constexpr unsigned char LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  // For E2 82 AC the lead leaves 0x2, then 0x82, then 0x20AC.
  char32_t code = static_cast<unsigned char>(text[i]) & LEAD_BITS[length];
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += length;
  return code;
}

}  // namespace pelloria::platform
