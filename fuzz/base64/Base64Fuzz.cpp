// Any text through the Base64 decoder, against a plain reference decoder of the standard
// alphabet with "=" padding; and any bytes through encode then decode, which must give them back.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

namespace {

namespace crypto = pelloria::platform::crypto;

void require(bool condition) {
  if (!condition) std::abort();
}

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Whole groups of four; "=" only as the last one or two characters.
std::optional<std::string> reference(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const int value = sextet(text[i]);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      bytes += static_cast<char>(bits >> 16);
      bytes += static_cast<char>(bits >> 8);
      bytes += static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  if (count == 3) {
    bytes += static_cast<char>(bits >> 10);
    bytes += static_cast<char>(bits >> 2);
  } else if (count == 2) {
    bytes += static_cast<char>(bits >> 4);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const crypto::Result decoded = crypto::base64Decode(input);
  const std::optional<std::string> expected = reference(input);
  require(decoded.ok() == expected.has_value());
  if (expected) require(*decoded.bytes == *expected);
  const crypto::Result back = crypto::base64Decode(crypto::base64Encode(input));
  require(back.ok() && *back.bytes == input);
  return 0;
}
