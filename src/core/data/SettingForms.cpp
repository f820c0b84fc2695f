#include "core/data/SettingForms.h"

#include <arpa/inet.h>
#include <netinet/in.h>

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

// The last label starts with a letter, as every top-level domain does: a name that ends in a
// number ("0x7f.1", "2130706433") is read by resolvers as an address in one of its old forms.
bool isHostName(std::string_view name) {
  if (name.empty() || name.size() > SettingForms::MAX_HOST_NAME) return false;
  for (std::size_t start = 0;;) {
    const std::size_t dot = name.find('.', start);
    const std::string_view label = name.substr(start, dot - start);
    if (!isLabel(label)) return false;
    if (dot == std::string_view::npos) return !isDigit(label.front());
    start = dot + 1;
  }
}

// Addresses only in their usual written forms: four decimal parts for IPv4 ("127.0.0.1", no
// leading zeros), and for IPv6 what inet_pton takes, in brackets.
std::optional<in6_addr> ipv6Literal(std::string_view host) {
  if (host.size() < 2 || host.size() > INET6_ADDRSTRLEN + 1 || host.front() != '[' || host.back() != ']')
    return std::nullopt;
  in6_addr address{};
  if (inet_pton(AF_INET6, std::string(host.substr(1, host.size() - 2)).c_str(), &address) != 1) return std::nullopt;
  return address;
}

std::optional<in_addr> ipv4Literal(std::string_view host) {
  in_addr address{};
  if (host.size() > INET_ADDRSTRLEN || inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return std::nullopt;
  return address;
}

// "host[:port]" in its two parts; a bracketed host is an IPv6 address.
struct HostAndPort {
  std::string_view host;
  std::string_view port;
  bool hasPort = false;
};

HostAndPort split(std::string_view value) {
  const std::size_t end = value.front() == '[' ? value.find(']') : value.find(':');
  if (end == std::string_view::npos) return {value};
  const std::size_t colon = value.front() == '[' ? end + 1 : end;
  if (colon == value.size()) return {value};
  if (value[colon] != ':') return {value};  // text after the brackets: no host form
  return {value.substr(0, colon), value.substr(colon + 1), true};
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

bool SettingForms::isDecimalDigit(char c) { return isDigit(c); }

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
  if (value.empty() || value.size() > MAX_ADDRESS) return false;
  const HostAndPort parts = split(value);
  if (parts.hasPort && !isPort(parts.port)) return false;
  return isHostName(parts.host) || ipv4Literal(parts.host) || ipv6Literal(parts.host);
}

bool SettingForms::isLoopbackHost(std::string_view value) {
  if (!isHost(value)) return false;
  const std::string_view host = split(value).host;
  if (host == "localhost") return true;
  if (const auto v4 = ipv4Literal(host)) return (ntohl(v4->s_addr) >> 24) == 127;
  const auto v6 = ipv6Literal(host);
  return v6 && IN6_IS_ADDR_LOOPBACK(&*v6);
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
