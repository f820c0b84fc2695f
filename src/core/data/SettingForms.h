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

  // Exactly `count` characters, each passing `allowed`.
  static Form exactly(std::size_t count, bool (*allowed)(char));
  static bool isDecimalDigit(char c);
  static bool isLowerHexDigit(char c);
  static bool isLetterOrDigit(char c);

  // Five groups of lower-case hexadecimal digits, 8-4-4-4-12.
  static bool isUuid(std::string_view value);
  // The web address forms of platform::WebAddress.
  static bool isHost(std::string_view value);
  static bool isLoopbackHost(std::string_view value);
  // "<scheme>://<host>" and then exactly `path`.
  static Form addressWithPath(std::string_view scheme, std::string_view path);
  static bool isSecureAddress(std::string_view value);
  // 392 characters of standard Base64: a 2048-bit RSA public key.
  static bool isPublicKey(std::string_view value);
};

}  // namespace pelloria
