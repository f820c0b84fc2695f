/*
 * Declares a module that offers IEncryptionManager as its single service, together with the info
 * object that the module's constructor passes to its base. The manager is created in initialize,
 * not in the constructor, because its key comes from the parameters.
 */
#pragma once

#include <memory>

#include "core/SingleServiceModule.h"
#include "core/crypto/IEncryptionManager.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Provides the encryption manager, keyed from "param.EncryptionModule.key" when it is set.
class EncryptionModule : public SingleServiceModule<IEncryptionManager> {
 public:
  static constexpr const char* MODULE_NAME = "EncryptionModule";
  static constexpr const char* INTERFACE_IENCRYPTION_MANAGER = IEncryptionManager::NAME;
  static constexpr const char* PARAM_KEY = "param.EncryptionModule.key";

  EncryptionModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
};

class EncryptionModuleInfo : public BaseModuleInfo {
 public:
  EncryptionModuleInfo() : BaseModuleInfo(EncryptionModule::MODULE_NAME, "1.0.0") {}
};

}  // namespace pelloria
