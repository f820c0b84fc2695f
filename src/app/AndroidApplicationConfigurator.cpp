#include "app/AndroidApplicationConfigurator.h"

#include "core/MakeInitialized.h"
#include "core/assets/AssetsModule.h"
#include "game/AndroidGame.h"

namespace pelloria {

void AndroidApplicationConfigurator::initialize() {
  ApplicationConfigurator::initialize();
  _modules.push_back(std::make_shared<AssetsModule>());
}

std::shared_ptr<IGame> AndroidApplicationConfigurator::createGame(const ParameterDictionary& params) {
  return makeInitialized<AndroidGame>(params);
}

}  // namespace pelloria
