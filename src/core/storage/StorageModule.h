#pragma once

#include <memory>

#include "core/SingleServiceModule.h"
#include "core/modules/BaseModuleInfo.h"
#include "core/storage/IStorageManager.h"

namespace pelloria {

namespace platform {
class ILocalStoreProvider;
}

// Provides IStorageManager over the store named by its parameters.
class StorageModule : public SingleServiceModule<IStorageManager> {
 public:
  static constexpr const char* NAME = "StorageModule";
  // The first key's misspelling is the configurators' key, kept as it is.
  static constexpr const char* PARAM_SHARED_OBJECT_NAME = "param.StorgeModule.sharedObjectName";
  static constexpr const char* PARAM_PATH = "param.StorageModule.path";

  StorageModule();  // the device's SQLite stores
  explicit StorageModule(std::shared_ptr<platform::ILocalStoreProvider> provider);

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override;

 private:
  std::shared_ptr<platform::ILocalStoreProvider> _provider;
};

class StorageModuleInfo : public BaseModuleInfo {
 public:
  StorageModuleInfo() : BaseModuleInfo(StorageModule::NAME, "1.0.0 stable") {}
};

}  // namespace pelloria
