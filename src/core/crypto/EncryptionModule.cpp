#include "core/crypto/EncryptionModule.h"

#include <any>

#include "core/crypto/EcryptionManager.h"
#include "core/crypto/EncryptionModuleInfo.h"

namespace pelloria {

EncryptionModule::EncryptionModule() {
  _info = std::make_shared<EncryptionModuleInfo>();
  _interfaces.push_back(INTERFACE_IENCRYPTION_MANAGER);
}

void EncryptionModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  _manager = std::make_shared<EcryptionManager>();
  if (const auto key = params.find(PARAM_KEY); key != params.end())
    if (const auto* text = std::any_cast<std::string>(&key->second); text && !text->empty()) _manager->setKey(*text);
  handleModuleInitialization();
}

Realization EncryptionModule::getRealization(std::string_view name) const {
  if (name != INTERFACE_IENCRYPTION_MANAGER) return {};
  return Realization::of<IEncryptionManager>(_manager);
}

}  // namespace pelloria
