/*
 * Implements the checks that decide whether a setting's text is accepted. Simple forms are plain
 * functions over characters or the whole text, while exactly and addressWithPath build a check
 * from their arguments; host and address rules are left to platform::WebAddress.
 */
#include "core/data/SettingForms.h"

#include <algorithm>
#include <string>

#include "platform/net/WebAddress.h"

namespace pelloria {

namespace {

constexpr std::size_t PUBLIC_KEY_LENGTH = 392;
constexpr std::size_t PUBLIC_KEY_PADDING = 4;  // the last characters may be "="

bool isBase64(char c) { return SettingForms::isLetterOrDigit(c) || c == '+' || c == '/'; }

}  // namespace

// A count of 0 accepts only the empty text.
SettingForms::Form SettingForms::exactly(std::size_t count, bool (*allowed)(char)) {
  return [count, allowed](std::string_view value) {
    return value.size() == count && std::all_of(value.begin(), value.end(), allowed);
  };
}

bool SettingForms::isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool SettingForms::isLowerHexDigit(char c) { return isDecimalDigit(c) || (c >= 'a' && c <= 'f'); }

// Plain range comparisons depend on no locale and take negative char values, which std::isalnum
// does not allow.
bool SettingForms::isLetterOrDigit(char c) {
  return isDecimalDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool SettingForms::isUuid(std::string_view value) {
  static constexpr std::string_view SHAPE = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (value.size() != SHAPE.size()) return false;
  // The equal lengths checked above keep value[i] in range. At index 8 the shape has "-", so only
  // "-" passes; at index 0 only a lower-case hexadecimal digit does.
  for (std::size_t i = 0; i < SHAPE.size(); ++i)
    if (SHAPE[i] == '-' ? value[i] != '-' : !isLowerHexDigit(value[i])) return false;
  return true;
}

bool SettingForms::isHost(std::string_view value) { return platform::WebAddress::isHost(value); }

bool SettingForms::isLoopbackHost(std::string_view value) { return platform::WebAddress::isLoopbackHost(value); }

SettingForms::Form SettingForms::addressWithPath(std::string_view scheme, std::string_view path) {
  // The form may outlive the views it was made from, so it owns copies of both texts.
  return [scheme = std::string(scheme), path = std::string(path)](std::string_view value) {
    const auto rest = platform::WebAddress::afterHost(value, scheme);
    return rest && *rest == path;
  };
}

bool SettingForms::isSecureAddress(std::string_view value) { return platform::WebAddress::isSecure(value); }

bool SettingForms::isPublicKey(std::string_view value) {
  if (value.size() != PUBLIC_KEY_LENGTH) return false;
  // The first 392 - 4 = 388 characters must be Base64 digits; a "=" among them refuses the value.
  const std::string_view body = value.substr(0, PUBLIC_KEY_LENGTH - PUBLIC_KEY_PADDING);
  const std::string_view tail = value.substr(body.size());
  return std::all_of(body.begin(), body.end(), isBase64) &&
         std::all_of(tail.begin(), tail.end(), [](char c) { return isBase64(c) || c == '='; });
}

}  // namespace pelloria
