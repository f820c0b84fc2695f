#pragma once

#include "core/app/ApplicationConfigurator.h"

namespace pelloria {

// The game's configurator: its modules, their parameters and the game object. For now it
// registers the modules the start-up road reaches.
class AndroidApplicationConfigurator : public ApplicationConfigurator {
 public:
  using ApplicationConfigurator::ApplicationConfigurator;

  void initialize() override;
  std::shared_ptr<IGame> createGame(const ParameterDictionary& params) override;
};

}  // namespace pelloria
