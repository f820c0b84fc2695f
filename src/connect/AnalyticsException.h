#pragma once

#include <stdexcept>
#include <string>

namespace pelloria {

// The analytics client's own fault, with one of its fixed English messages.
class AnalyticsException : public std::runtime_error {
 public:
  explicit AnalyticsException(const std::string& message = "") : std::runtime_error(message) {}
};

}  // namespace pelloria
