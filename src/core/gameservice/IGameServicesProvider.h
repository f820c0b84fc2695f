#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

// The platform's game service: sign-in, achievements and leaderboards. Outcomes are events on
// the provider.
class IGameServicesProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.gameservice::IGameServicesProvider";

  virtual void initialize(const std::shared_ptr<platform::IRuntime>& stage) = 0;
  virtual bool isInitialized() const = 0;
};

}  // namespace pelloria
