#pragma once

#include "core/SingleServiceModule.h"
#include "core/modules/BaseModuleInfo.h"
#include "core/sounds/ISoundManager.h"

namespace pelloria {

// Serves the sound manager; reads no parameter. The manager outlives a destroy of the module.
class SoundModule : public SingleServiceModule<ISoundManager> {
 public:
  static constexpr const char* MODULE_NAME = "SoundManagerModule";
  static constexpr const char* INTERFACE_ISOUND_MANAGER = ISoundManager::NAME;

  SoundModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
};

class SoundModuleInfo : public BaseModuleInfo {
 public:
  SoundModuleInfo() : BaseModuleInfo(SoundModule::MODULE_NAME, "1.0.3", {"AssetsModule"}) {}
};

}  // namespace pelloria
