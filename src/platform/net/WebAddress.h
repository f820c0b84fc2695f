#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pelloria::platform {

// The written forms of web addresses that the platform takes from files or callers. Every
// check is one pass over the text with a length bound.
class WebAddress {
 public:
  static constexpr std::size_t MAX_HOST_NAME = 253;
  static constexpr std::size_t MAX_ADDRESS = 2048;

  // A host name (dot-separated labels of letters, digits and inner hyphens, at most 253
  // characters, the last one starting with a letter), an IPv4 address of four decimal parts or
  // an IPv6 address in brackets, with an optional port from 1 to 65535; nothing that adds a
  // user, path or scheme.
  static bool isHost(std::string_view value);
  // Such a host on this machine: "localhost", 127.0.0.0/8 or [::1].
  static bool isLoopbackHost(std::string_view value);
  // The text after "<scheme>://<host>" when the value starts so: "" or the path and query.
  static std::optional<std::string_view> afterHost(std::string_view value, std::string_view scheme);
  // "https://<host>", then nothing or a path of the characters an address may carry unescaped:
  // no user, blanks, quotes, angle brackets or control characters.
  static bool isSecure(std::string_view value);
};

}  // namespace pelloria::platform
