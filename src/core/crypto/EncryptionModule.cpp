/*
 * Builds an EcryptionManager on initialization, hands it a key from the parameters and publishes
 * it as the module's service.
 */
#include "core/crypto/EncryptionModule.h"

#include "core/ModuleParameters.h"
#include "core/crypto/EcryptionManager.h"

namespace pelloria {

EncryptionModule::EncryptionModule() : SingleServiceModule(std::make_shared<EncryptionModuleInfo>()) {}

void EncryptionModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  auto manager = std::make_shared<EcryptionManager>();
  // An absent or empty parameter skips setKey, and initialization goes on all the same.
  if (const auto key = ModuleParameters::text(params, PARAM_KEY); key && !key->empty()) manager->setKey(*key);
  _service = std::move(manager);
  handleModuleInitialization();
}

}  // namespace pelloria
