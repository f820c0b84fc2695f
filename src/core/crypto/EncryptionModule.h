#pragma once

#include <memory>

#include "core/crypto/IEncryptionManager.h"
#include "core/modules/BaseModule.h"

namespace pelloria {

class EcryptionManager;

// Provides the encryption manager, keyed from "param.EncryptionModule.key" when it is set.
class EncryptionModule : public BaseModule {
 public:
  static constexpr const char* MODULE_NAME = "EncryptionModule";
  static constexpr const char* INTERFACE_IENCRYPTION_MANAGER = IEncryptionManager::NAME;
  static constexpr const char* PARAM_KEY = "param.EncryptionModule.key";

  EncryptionModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  Realization getRealization(std::string_view name) const override;

 private:
  std::shared_ptr<EcryptionManager> _manager;
};

}  // namespace pelloria
