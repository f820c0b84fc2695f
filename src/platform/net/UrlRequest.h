#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pelloria::platform {

// One HTTP request as UrlLoader sends it. Only http and https addresses are loaded, never a
// redirect; the peer's certificate and host name are always verified.
struct UrlRequest {
  static constexpr int DEFAULT_TIMEOUT_MS = 30000;
  static constexpr std::size_t DEFAULT_MAX_REPLY_BYTES = 1024 * 1024;

  std::string url;
  std::string method = "GET";  // "GET" or "POST"; a GET carries no body
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int connectTimeoutMs = DEFAULT_TIMEOUT_MS;  // to reach the server
  int timeoutMs = DEFAULT_TIMEOUT_MS;         // for the whole request
  std::size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;  // kept of the reply; the rest is read and dropped
};

}  // namespace pelloria::platform
