/*
 * Creates the pool manager when the module is initialized, offers it under the IPoolManager name
 * and empties it on destroy.
 */
#include "core/poolmanager/PoolManagerModule.h"

#include "core/poolmanager/DefaultPoolManagerImplementation.h"

namespace pelloria {

PoolManagerModule::PoolManagerModule() {
  _info = std::make_shared<PoolManagerModuleInfo>();
  _interfaces.push_back(INTERFACE_IPOOL_MANAGER);
}

void PoolManagerModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  _poolManager = std::make_shared<DefaultPoolManagerImplementation>();
  // Called last, when the manager already exists for whoever asks for it.
  handleModuleInitialization();
}

Realization PoolManagerModule::getRealization(std::string_view name) const {
  if (name != INTERFACE_IPOOL_MANAGER) return {};
  return Realization::of<IPoolManager>(_poolManager);
}

void PoolManagerModule::destroy() {
  BaseModule::destroy();
  // Other holders may keep the manager alive after the reset, so its idle objects are released
  // here. The check covers a destroy without initialize.
  if (_poolManager) _poolManager->clear();
  _poolManager.reset();
}

}  // namespace pelloria
