#include "app/AndroidApplicationConfigurator.h"

#include "core/MakeInitialized.h"
#include "core/assets/AssetsModule.h"
#include "core/eventbus/EventBusModule.h"
#include "core/fsm/FSMModule.h"
#include "core/panels/PanelManagerModule.h"
#include "game/AndroidGame.h"

namespace pelloria {

void AndroidApplicationConfigurator::initialize() {
  ApplicationConfigurator::initialize();
  _modules.push_back(std::make_shared<AssetsModule>());
  _modules.push_back(std::make_shared<EventBusModule>());
  _modules.push_back(std::make_shared<FSMModule>());
  _modules.push_back(std::make_shared<PanelManagerModule>());
}

std::shared_ptr<IGame> AndroidApplicationConfigurator::createGame(const ParameterDictionary& params) {
  return makeInitialized<AndroidGame>(params);
}

}  // namespace pelloria
