#include "core/data/PersistentDataManager.h"

#include "core/Logger.h"
#include "core/data/IPersistentData.h"
#include "core/storage/IStorageManager.h"
#include "platform/json/Json.h"
#include "platform/store/SetAsideName.h"

namespace pelloria {

PersistentDataManager::PersistentDataManager(std::shared_ptr<IStorageManager> storage)
    : _storage(std::move(storage)) {}

void PersistentDataManager::loadData(const std::string& key, IPersistentData& object) {
  const std::optional<StorageValue> stored = _storage->loadData(key);
  const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!stored || (text && text->empty())) return saveDefaults(key, object);
  // A broken record must not stop every later start: it gives way to the defaults, or loses
  // only its unreadable members, and the stored value is kept aside first.
  if (!text) return replaceUnreadable(key, *stored, object, "not a text");
  const platform::json::ParseResult parsed = platform::json::parse(*text);
  if (!parsed.ok()) return replaceUnreadable(key, *stored, object, parsed.error);
  const RecordReading reading = object.parseData(*parsed.value);
  if (!reading.usable) return replaceUnreadable(key, *stored, object, "wrong shape");
  if (reading.lostMembers.empty()) return;
  std::string lost;
  for (const std::string& member : reading.lostMembers) lost += (lost.empty() ? "" : " ") + member;
  Logger::log(LOG_MEMBERS_LOST, key, lost, keepAside(key, *stored));
  saveData(key, object.toJson());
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

void PersistentDataManager::replaceUnreadable(const std::string& key, const StorageValue& stored,
                                              IPersistentData& object, std::string_view reason) {
  Logger::log(LOG_UNREADABLE_RECORD, key, reason, keepAside(key, stored));
  saveDefaults(key, object);
}

std::string PersistentDataManager::keepAside(const std::string& key, const StorageValue& stored) {
  const std::string aside = platform::SetAsideName::make(
      key, "unreadable", [this](const std::string& name) { return _storage->loadData(name).has_value(); });
  _storage->saveData(aside, stored);
  return aside;
}

}  // namespace pelloria
