#include "platform/net/WebAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <string>

namespace pelloria::platform {

namespace {

constexpr std::size_t MAX_LABEL = 63;
constexpr std::size_t MAX_PORT_DIGITS = 5;
constexpr long MAX_PORT = 65535;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLetterOrDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isLabel(std::string_view label) {
  if (label.empty() || label.size() > MAX_LABEL || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char c) { return isLetterOrDigit(c) || c == '-'; });
}

// The last label starts with a letter, as every top-level domain does: a name that ends in a
// number ("0x7f.1", "2130706433") is read by resolvers as an address in one of its old forms.
bool isHostName(std::string_view name) {
  if (name.empty() || name.size() > WebAddress::MAX_HOST_NAME) return false;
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
  if (end == std::string_view::npos) return {value, {}, false};
  const std::size_t colon = value.front() == '[' ? end + 1 : end;
  if (colon == value.size()) return {value, {}, false};
  if (value[colon] != ':') return {value, {}, false};  // text after the brackets: no host form
  return {value.substr(0, colon), value.substr(colon + 1), true};
}

bool isPort(std::string_view digits) {
  if (digits.empty() || digits.size() > MAX_PORT_DIGITS || !std::all_of(digits.begin(), digits.end(), isDigit))
    return false;
  const long port = std::stol(std::string(digits));
  return port >= 1 && port <= MAX_PORT;
}

// Unreserved, reserved and "%" of RFC 3986: no blanks, quotes, angle brackets or controls.
bool isAddressCharacter(char c) {
  static constexpr std::string_view OTHERS = "-._~:/?#[]@!$&'()*+,;=%";
  return isLetterOrDigit(c) || OTHERS.find(c) != std::string_view::npos;
}

}  // namespace

bool WebAddress::isHost(std::string_view value) {
  if (value.empty() || value.size() > MAX_ADDRESS) return false;
  const HostAndPort parts = split(value);
  if (parts.hasPort && !isPort(parts.port)) return false;
  return isHostName(parts.host) || ipv4Literal(parts.host) || ipv6Literal(parts.host);
}

bool WebAddress::isLoopbackHost(std::string_view value) {
  if (!isHost(value)) return false;
  const std::string_view host = split(value).host;
  if (host == "localhost") return true;
  if (const auto v4 = ipv4Literal(host)) return (ntohl(v4->s_addr) >> 24) == 127;
  const auto v6 = ipv6Literal(host);
  return v6 && IN6_IS_ADDR_LOOPBACK(&*v6);
}

std::optional<std::string_view> WebAddress::afterHost(std::string_view value, std::string_view scheme) {
  if (value.size() > MAX_ADDRESS || !value.starts_with(scheme) || !value.substr(scheme.size()).starts_with("://"))
    return std::nullopt;
  value.remove_prefix(scheme.size() + 3);
  const std::size_t slash = value.find('/');
  if (!isHost(value.substr(0, slash))) return std::nullopt;
  return slash == std::string_view::npos ? std::string_view() : value.substr(slash);
}

bool WebAddress::isSecure(std::string_view value) {
  const auto rest = afterHost(value, "https");
  return rest && std::all_of(rest->begin(), rest->end(), isAddressCharacter);
}

}  // namespace pelloria::platform
