/*
 * Builds the local-store manager from the module's parameters and offers it as the module's
 * service. The store name and path are read once, in initialize(), so they must be in the
 * parameters by then; without a name the service keeps its data in memory.
 */
#include "core/storage/StorageModule.h"

#include "core/ModuleParameters.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

StorageModule::StorageModule() : StorageModule(std::make_shared<platform::SqliteLocalStoreProvider>()) {}

StorageModule::StorageModule(std::shared_ptr<platform::ILocalStoreProvider> provider)
    : SingleServiceModule(std::make_shared<StorageModuleInfo>()), _provider(std::move(provider)) {}

void StorageModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  _service = std::make_shared<StorageManagerLocalStore>(*_provider, ModuleParameters::text(params, PARAM_SHARED_OBJECT_NAME),
                                                        ModuleParameters::text(params, PARAM_PATH));
  // Comes last, when _service is already set.
  handleModuleInitialization();
}

void StorageModule::destroy() {
  BaseModule::destroy();
  destroyService();
}

}  // namespace pelloria
