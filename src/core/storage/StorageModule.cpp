#include "core/storage/StorageModule.h"

#include <any>

#include "core/storage/StorageManagerLocalStore.h"
#include "core/storage/StorageModuleInfo.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {

namespace {

std::optional<std::string> textParameter(const ParameterDictionary& params, std::string_view key) {
  const auto found = params.find(key);
  if (found == params.end()) return std::nullopt;
  if (const auto* text = std::any_cast<std::string>(&found->second)) return *text;
  if (const auto* text = std::any_cast<const char*>(&found->second); text && *text) return std::string(*text);
  return std::nullopt;
}

}  // namespace

StorageModule::StorageModule() : StorageModule(std::make_shared<platform::SqliteLocalStoreProvider>()) {}

StorageModule::StorageModule(std::shared_ptr<platform::ILocalStoreProvider> provider)
    : _provider(std::move(provider)) {
  _info = std::make_shared<StorageModuleInfo>();
  _interfaces = {IStorageManager::NAME};
}

void StorageModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  const std::string name = textParameter(params, PARAM_SHARED_OBJECT_NAME).value_or("");
  _storageManager = std::make_shared<StorageManagerLocalStore>(*_provider, name, textParameter(params, PARAM_PATH));
  handleModuleInitialization();
}

Realization StorageModule::getRealization(std::string_view name) const {
  if (name != IStorageManager::NAME) return {};
  return Realization::of<IStorageManager>(_storageManager);
}

void StorageModule::destroy() {
  BaseModule::destroy();
  if (_storageManager) _storageManager->destroy();
  _storageManager.reset();
}

}  // namespace pelloria
