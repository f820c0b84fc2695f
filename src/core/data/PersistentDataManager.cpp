#include "core/data/PersistentDataManager.h"

#include "core/Logger.h"
#include "core/data/IPersistentData.h"
#include "core/storage/IStorageManager.h"
#include "platform/json/Json.h"

namespace pelloria {

PersistentDataManager::PersistentDataManager(std::shared_ptr<IStorageManager> storage)
    : _storage(std::move(storage)) {}

void PersistentDataManager::loadData(const std::string& key, IPersistentData& object) {
  const std::optional<StorageValue> stored = _storage->loadData(key);
  const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!stored || (text && text->empty())) return saveDefaults(key, object);
  // A broken record must not stop every later start: it gives way to the defaults.
  if (!text) return replaceUnreadable(key, object, "not a text");
  const platform::json::ParseResult parsed = platform::json::parse(*text);
  if (!parsed.ok()) return replaceUnreadable(key, object, parsed.error);
  if (!object.parseData(*parsed.value)) replaceUnreadable(key, object, "wrong shape");
}

void PersistentDataManager::saveData(const std::string& key, const nlohmann::ordered_json& value) {
  _storage->saveData(key, platform::json::stringify(value));
}

void PersistentDataManager::clearData() { _storage->clearData(); }

void PersistentDataManager::destroy() { _storage.reset(); }

void PersistentDataManager::saveDefaults(const std::string& key, IPersistentData& object) {
  object.buildDefault();
  saveData(key, object.toJson());
}

void PersistentDataManager::replaceUnreadable(const std::string& key, IPersistentData& object,
                                              std::string_view reason) {
  Logger::log(LOG_UNREADABLE_RECORD, key, reason);
  saveDefaults(key, object);
}

}  // namespace pelloria
