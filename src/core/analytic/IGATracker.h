#pragma once

#include <limits>
#include <optional>
#include <string>

namespace pelloria {

// What the analytics client needs of a Google Analytics tracking library's tracker. No such
// library is part of this build; a configuration that has one supplies it.
class IGATracker {
 public:
  virtual ~IGATracker() = default;
  virtual void trackPageview(const std::string& pageURL = "") = 0;
  virtual bool trackEvent(const std::string& category, const std::string& action,
                          const std::optional<std::string>& label = std::nullopt,
                          double value = std::numeric_limits<double>::quiet_NaN()) = 0;
};

}  // namespace pelloria
