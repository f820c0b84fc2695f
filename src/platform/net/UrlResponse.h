#pragma once

#include <string>

namespace pelloria::platform {

// How one request ended: the server answered (any status, 3xx and 5xx included), the transfer
// failed, or the request was refused before anything was sent.
struct UrlResponse {
  enum class Outcome { Answered, IoFailure, TlsFailure, TimedOut, Refused };

  Outcome outcome = Outcome::Refused;
  int status = 0;          // the HTTP status when answered, else 0
  std::string body;        // the kept reply bytes
  bool truncated = false;  // the reply was longer than the request's cap
  std::string error;       // what went wrong; never the address or the body

  bool answered() const { return outcome == Outcome::Answered; }
};

}  // namespace pelloria::platform
