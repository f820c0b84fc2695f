#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace pelloria {

// The forms a setting's value must have. Every check is one pass over the text with a length
// bound, since the values come from files anyone may edit.
class SettingForms {
 public:
  using Form = std::function<bool(std::string_view)>;

  static constexpr std::size_t MAX_HOST_NAME = 253;
  static constexpr std::size_t MAX_ADDRESS = 2048;

  // Exactly `count` characters, each passing `allowed`.
  static Form exactly(std::size_t count, bool (*allowed)(char));
  static bool isDecimalDigit(char c);
  static bool isLowerHexDigit(char c);
  static bool isLetterOrDigit(char c);

  // Five groups of lower-case hexadecimal digits, 8-4-4-4-12.
  static bool isUuid(std::string_view value);
  // A host name (dot-separated labels of letters, digits and inner hyphens, at most 253
  // characters, the last one starting with a letter), an IPv4 address of four decimal parts or
  // an IPv6 address in brackets, with an optional port from 1 to 65535; nothing that adds a
  // user, path or scheme.
  static bool isHost(std::string_view value);
  // Such a host on this machine: "localhost", 127.0.0.0/8 or [::1].
  static bool isLoopbackHost(std::string_view value);
  // "<scheme>://<host>" and then exactly `path`.
  static Form addressWithPath(std::string_view scheme, std::string_view path);
  // "https://<host>", then nothing or a path of the characters an address may carry unescaped.
  static bool isSecureAddress(std::string_view value);
  // 392 characters of standard Base64: a 2048-bit RSA public key.
  static bool isPublicKey(std::string_view value);
};

}  // namespace pelloria
