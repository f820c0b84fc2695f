#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "core/data/IPersistentDataManager.h"
#include "core/storage/IStorageManager.h"
#include "platform/events/Listener.h"
#include "platform/json/Json.h"

namespace pelloria {

class ICommunicationManager;

// IPersistentDataManager on the game's local store. With a hosting-page manager whose
// configuration has registration, a registered user and data storage (asked at each use), every
// key is mirrored to the page: each save sends all keys, and the page's data, once loaded,
// replaces that of the objects loaded here. No module of this build provides the manager, so
// nothing is mirrored. A stored record that cannot be read whole is kept aside under a key
// of its own ("<key>.unreadable-<time>") before the repaired or default record replaces it.
class PersistentDataManager : public IPersistentDataManager {
 public:
  // Both followed by the key, what was wrong and the key the stored value was kept aside under.
  static constexpr const char* LOG_UNREADABLE_RECORD = "Stored record unreadable, kept aside, defaults saved";
  static constexpr const char* LOG_MEMBERS_LOST = "Stored record members unreadable, kept aside, their defaults saved";

  // The context's IStorageManager and ICommunicationManager (null when there is none).
  explicit PersistentDataManager(std::shared_ptr<IStorageManager> storage,
                                 std::shared_ptr<ICommunicationManager> communication = nullptr);

  void initialize() override;
  void loadData(const std::string& key, IPersistentData& object) override;
  void saveData(const std::string& key, const nlohmann::ordered_json& value) override;
  void clearData() override;
  void destroy() override;

 private:
  void saveDefaults(const std::string& key, IPersistentData& object);
  void replaceUnreadable(const std::string& key, const StorageValue& stored, IPersistentData& object,
                         std::string_view reason);
  std::string keepAside(const std::string& key, const StorageValue& stored);
  bool mirrorOn() const;
  void sendMirror();
  void onRequestCompleted(const platform::Event& event);

  std::shared_ptr<IStorageManager> _storage;
  std::shared_ptr<ICommunicationManager> _communication;
  platform::json::Value _data = platform::json::Value::object();  // key to the value last saved or loaded
  // Key to the object loaded under it; the objects' owners keep them while this manager runs.
  std::map<std::string, IPersistentData*, std::less<>> _objects;
  platform::Listener _requestCompleted;
};

}  // namespace pelloria
