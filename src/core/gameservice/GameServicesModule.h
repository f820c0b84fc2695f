#pragma once

#include "core/SingleServiceModule.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Serves the game-service provider, started with the runtime stage under "stage". It counts as
// initialised also where the device has no game service.
class GameServicesModule : public SingleServiceModule<IGameServicesProvider> {
 public:
  static constexpr const char* MODULE_NAME = "GameServicesModule";
  static constexpr const char* INTERFACE_GAME_SERVICES = IGameServicesProvider::NAME;

  GameServicesModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
};

class GameServicesModuleInfo : public BaseModuleInfo {
 public:
  GameServicesModuleInfo() : BaseModuleInfo(GameServicesModule::MODULE_NAME, "1.0.2") {}
};

}  // namespace pelloria
