#pragma once

#include "core/gameservice/IGameServicesProvider.h"

namespace pelloria {

// The game-service provider. The desktop has no game service: the provider starts and has
// nothing to sign in to.
class GoogleGamesManager : public IGameServicesProvider {
 public:
  void initialize(const std::shared_ptr<platform::IRuntime>& stage) override { _initialized = true; }
  bool isInitialized() const override { return _initialized; }

 private:
  bool _initialized = false;
};

}  // namespace pelloria
