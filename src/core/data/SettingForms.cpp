#include "core/data/SettingForms.h"

#include <algorithm>
#include <optional>
#include <string>

namespace pelloria {

namespace {

constexpr std::size_t MAX_LABEL = 63;
constexpr std::size_t MAX_PORT_DIGITS = 5;
constexpr long MAX_PORT = 65535;
constexpr std::size_t PUBLIC_KEY_LENGTH = 392;
constexpr std::size_t PUBLIC_KEY_PADDING = 4;  // the last characters may be "="

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBase64(char c) { return SettingForms::isLetterOrDigit(c) || c == '+' || c == '/'; }

bool isLabel(std::string_view label) {
  if (label.empty() || label.size() > MAX_LABEL || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char c) { return SettingForms::isLetterOrDigit(c) || c == '-'; });
}

bool isHostName(std::string_view name) {
  if (name.empty() || name.size() > SettingForms::MAX_HOST_NAME) return false;
  for (std::size_t start = 0;;) {
    const std::size_t dot = name.find('.', start);
    if (!isLabel(name.substr(start, dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

bool isPort(std::string_view digits) {
  if (digits.empty() || digits.size() > MAX_PORT_DIGITS || !std::all_of(digits.begin(), digits.end(), isDigit))
    return false;
  const long port = std::stol(std::string(digits));
  return port >= 1 && port <= MAX_PORT;
}

// The text after "<scheme>://<host>", when the value starts so.
std::optional<std::string_view> afterHost(std::string_view value, std::string_view scheme) {
  if (value.size() > SettingForms::MAX_ADDRESS || !value.starts_with(scheme) ||
      !value.substr(scheme.size()).starts_with("://"))
    return std::nullopt;
  value.remove_prefix(scheme.size() + 3);
  const std::size_t slash = value.find('/');
  if (!SettingForms::isHost(value.substr(0, slash))) return std::nullopt;
  return slash == std::string_view::npos ? std::string_view() : value.substr(slash);
}

// Unreserved, reserved and "%" of RFC 3986: no blanks, quotes, angle brackets or controls.
bool isAddressCharacter(char c) {
  static constexpr std::string_view OTHERS = "-._~:/?#[]@!$&'()*+,;=%";
  return SettingForms::isLetterOrDigit(c) || OTHERS.find(c) != std::string_view::npos;
}

}  // namespace

SettingForms::Form SettingForms::exactly(std::size_t count, bool (*allowed)(char)) {
  return [count, allowed](std::string_view value) {
    return value.size() == count && std::all_of(value.begin(), value.end(), allowed);
  };
}

bool SettingForms::isLowerHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

bool SettingForms::isLetterOrDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool SettingForms::isUuid(std::string_view value) {
  static constexpr std::string_view SHAPE = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (value.size() != SHAPE.size()) return false;
  for (std::size_t i = 0; i < SHAPE.size(); ++i)
    if (SHAPE[i] == '-' ? value[i] != '-' : !isLowerHexDigit(value[i])) return false;
  return true;
}

bool SettingForms::isHost(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return isHostName(value);
  return isHostName(value.substr(0, colon)) && isPort(value.substr(colon + 1));
}

SettingForms::Form SettingForms::addressWithPath(std::string_view scheme, std::string_view path) {
  return [scheme = std::string(scheme), path = std::string(path)](std::string_view value) {
    const auto rest = afterHost(value, scheme);
    return rest && *rest == path;
  };
}

bool SettingForms::isSecureAddress(std::string_view value) {
  const auto rest = afterHost(value, "https");
  return rest && std::all_of(rest->begin(), rest->end(), isAddressCharacter);
}

bool SettingForms::isPublicKey(std::string_view value) {
  if (value.size() != PUBLIC_KEY_LENGTH) return false;
  const std::string_view body = value.substr(0, PUBLIC_KEY_LENGTH - PUBLIC_KEY_PADDING);
  const std::string_view tail = value.substr(body.size());
  return std::all_of(body.begin(), body.end(), isBase64) &&
         std::all_of(tail.begin(), tail.end(), [](char c) { return isBase64(c) || c == '='; });
}

}  // namespace pelloria
