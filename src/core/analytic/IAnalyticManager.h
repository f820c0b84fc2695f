#pragma once

#include <memory>
#include <string>

namespace pelloria {

class CAInfo;

// The analytics facade the game reports through.
class IAnalyticManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.analytic::IAnalyticManager";

  virtual ~IAnalyticManager() = default;
  // Starts the tracking client; without a connection record nothing is tracked.
  virtual void initialize(std::shared_ptr<const CAInfo> connection) = 0;
  // The user id the tracking client reports under.
  virtual const std::string& userId() const = 0;
};

}  // namespace pelloria
