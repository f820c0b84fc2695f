/*
 * Makes the game-service provider, hands it the stage taken from the parameters and then reports
 * the module initialised without asking whether the provider found a supported service on the
 * device.
 */
#include "core/gameservice/GameServicesModule.h"

#include "core/ModuleParameters.h"
#include "core/gameservice/GoogleGamesManager.h"

namespace pelloria {

GameServicesModule::GameServicesModule() : SingleServiceModule(std::make_shared<GameServicesModuleInfo>(), true) {}

void GameServicesModule::initialize(const std::shared_ptr<IApplicationContext>& context,
                                    ParameterDictionary& params) {
  _service = std::make_shared<GoogleGamesManager>();
  _service->initialize(ModuleParameters::stage(params));
  handleModuleInitialization();
}

}  // namespace pelloria
