/*
 * Keeps game data objects in step with the local store and, when the mirror is on, with the
 * hosting page. loadData registers an object and fills it from its record; saveData writes a
 * record and remembers it in _data, which is also the text sent to the page. When the page's own
 * data arrives, it is laid over the registered objects and the merged state is sent back. Broken
 * records pass through keepAside before anything overwrites them.
 */
#include "core/data/PersistentDataManager.h"

#include "core/Logger.h"
#include "core/data/IPersistentData.h"
#include "core/plexa/CommunicationEvent.h"
#include "core/plexa/ICommunicationManager.h"
#include "core/plexa/IConfiguration.h"
#include "core/plexa/LoadDataRequest.h"
#include "core/plexa/SaveDataRequest.h"
#include "core/storage/IStorageManager.h"
#include "platform/store/SetAsideName.h"

namespace pelloria {

PersistentDataManager::PersistentDataManager(std::shared_ptr<IStorageManager> storage,
                                             std::shared_ptr<ICommunicationManager> communication)
    : _storage(std::move(storage)), _communication(std::move(communication)) {}

void PersistentDataManager::initialize() {
  if (!mirrorOn()) return;
  // The listener is added before the request goes out, so an answer given during sendRequest is
  // still heard. It is kept in a member because destroy needs the same listener to remove it.
  _requestCompleted = platform::makeListener([this](platform::Event& event) { onRequestCompleted(event); });
  _communication->addEventListener(CommunicationEvent::ON_REQUEST_COMPLETED, _requestCompleted);
  _communication->sendRequest(std::make_shared<LoadDataRequest>());
}

bool PersistentDataManager::mirrorOn() const {
  // A missing manager and a missing configuration both count as mirror off.
  const auto config = _communication ? _communication->configuration() : nullptr;
  return config && config->plexaWithRegistration() && config->userIsRegistered() && config->isData();
}

void PersistentDataManager::sendMirror() {
  _communication->sendRequest(std::make_shared<SaveDataRequest>(platform::json::stringify(_data)));
}

void PersistentDataManager::onRequestCompleted(const platform::Event& event) {
  const auto* completed = dynamic_cast<const CommunicationEvent*>(&event);
  // Other requests complete through the same event, so everything but the load request's id is
  // passed over.
  if (!completed || completed->data() != LoadDataRequest::REQUEST_ID || !_communication) return;
  const auto load = std::dynamic_pointer_cast<LoadDataRequest>(_communication->getRequestById(LoadDataRequest::REQUEST_ID));
  if (!load || !load->successed() || !load->value() || load->value()->empty()) return;
  const platform::json::ParseResult mirror = platform::json::parse(*load->value());
  if (!mirror.ok() || !mirror.value->is_object()) return;
  // Only keys loaded here are taken from the page. With a and b loaded and a page holding only b,
  // b is replaced, a keeps its local value, and both are sent back.
  for (const auto& [key, object] : _objects) {
    const auto found = mirror.value->find(key);
    if (found == mirror.value->end()) continue;
    object->parseData(*found);
    _data[key] = object->toJson();
    // Written straight to the storage, not through saveData, which would send the whole mirror
    // once per key.
    _storage->saveData(key, platform::json::stringify(_data[key]));
  }
  sendMirror();
}

void PersistentDataManager::loadData(const std::string& key, IPersistentData& object) {
  // Registered before the record is read, so an object that ends up with defaults can still
  // receive the page's data.
  _objects[key] = &object;
  const std::optional<StorageValue> stored = _storage->loadData(key);
  const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  // Nothing is worth keeping aside here, so the defaults are saved without a log entry.
  if (!stored || (text && text->empty())) return saveDefaults(key, object);
  // A broken record must not stop every later start: it gives way to the defaults, or loses
  // only its unreadable members, and the stored value is kept aside first.
  if (!text) return replaceUnreadable(key, *stored, object, "not a text");
  const platform::json::ParseResult parsed = platform::json::parse(*text);
  if (!parsed.ok()) return replaceUnreadable(key, *stored, object, parsed.error);
  const RecordReading reading = object.parseData(*parsed.value);
  if (!reading.usable) return replaceUnreadable(key, *stored, object, "wrong shape");
  // The stored record is remembered, not the object's toJson, so that saveData can find members
  // the object does not know. It must be in place before the repairing save below.
  _data[key] = std::move(*parsed.value);
  if (reading.lostMembers.empty()) return;
  std::string lost;
  for (const std::string& member : reading.lostMembers) lost += (lost.empty() ? "" : " ") + member;
  // keepAside runs while the arguments are evaluated, so the old value is copied before saveData
  // overwrites it.
  Logger::log(LOG_MEMBERS_LOST, key, lost, keepAside(key, *stored));
  saveData(key, object.toJson());
}

void PersistentDataManager::saveData(const std::string& key, const nlohmann::ordered_json& value) {
  // With {"a":1,"x":2} remembered and {"a":5} given, {"a":5,"x":2} is written. Leaving a member
  // out therefore does not delete it, and only top-level members are merged.
  platform::json::Value record = value;
  // Members the object does not write (a newer build's) go back as they were stored, so an
  // older build never erases them.
  if (const auto stored = _data.find(key); stored != _data.end() && stored->is_object() && record.is_object())
    for (const auto& [name, member] : stored->items())
      if (!record.contains(name)) record[name] = member;
  _storage->saveData(key, platform::json::stringify(record));
  _data[key] = std::move(record);
  if (mirrorOn()) sendMirror();
}

void PersistentDataManager::clearData() {
  _storage->clearData();
  // Without this reset, the next saves would carry members of the cleared records back into the
  // store.
  _data = platform::json::Value::object();
}

void PersistentDataManager::destroy() {
  // The listener has to go while _communication is still held. After destroy, loadData and
  // saveData must not be called, since _storage is null.
  if (_communication && _requestCompleted)
    _communication->removeEventListener(CommunicationEvent::ON_REQUEST_COMPLETED, _requestCompleted);
  _requestCompleted.reset();
  _communication.reset();
  _storage.reset();
  _data = platform::json::Value::object();
  _objects.clear();
}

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
