/*
 * Declares the module that owns the pool manager and publishes it by interface name. The
 * constructor announces the interface, initialize creates the object behind it and destroy lets it
 * go, so the manager is there only between those two calls.
 */
#pragma once

#include <memory>

#include "core/modules/BaseModule.h"
#include "core/modules/BaseModuleInfo.h"
#include "core/poolmanager/IPoolManager.h"

namespace pelloria {

class DefaultPoolManagerImplementation;

// Provides the pool manager; reads no parameters.
class PoolManagerModule : public BaseModule {
 public:
  static constexpr const char* MODULE_NAME = "PoolManagerModule";
  static constexpr const char* INTERFACE_IPOOL_MANAGER = IPoolManager::NAME;

  PoolManagerModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  Realization getRealization(std::string_view name) const override;
  void destroy() override;

 private:
  // Null before initialize and after destroy.
  std::shared_ptr<DefaultPoolManagerImplementation> _poolManager;
};

class PoolManagerModuleInfo : public BaseModuleInfo {
 public:
  PoolManagerModuleInfo() : BaseModuleInfo(PoolManagerModule::MODULE_NAME, "1.0.0") {}
};

}  // namespace pelloria
