#pragma once

#include <memory>
#include <string_view>

#include "core/data/IPersistentDataManager.h"
#include "core/storage/IStorageManager.h"

namespace pelloria {

// IPersistentDataManager on the game's local store. No hosting page exists on this platform,
// so nothing is mirrored. A stored record that cannot be read whole is kept aside under a key
// of its own ("<key>.unreadable-<time>") before the repaired or default record replaces it.
class PersistentDataManager : public IPersistentDataManager {
 public:
  // Both followed by the key, what was wrong and the key the stored value was kept aside under.
  static constexpr const char* LOG_UNREADABLE_RECORD = "Stored record unreadable, kept aside, defaults saved";
  static constexpr const char* LOG_MEMBERS_LOST = "Stored record members unreadable, kept aside, their defaults saved";

  // The context's IStorageManager.
  explicit PersistentDataManager(std::shared_ptr<IStorageManager> storage);

  void initialize() override {}
  void loadData(const std::string& key, IPersistentData& object) override;
  void saveData(const std::string& key, const nlohmann::ordered_json& value) override;
  void clearData() override;
  void destroy() override;

 private:
  void saveDefaults(const std::string& key, IPersistentData& object);
  void replaceUnreadable(const std::string& key, const StorageValue& stored, IPersistentData& object,
                         std::string_view reason);
  std::string keepAside(const std::string& key, const StorageValue& stored);

  std::shared_ptr<IStorageManager> _storage;
};

}  // namespace pelloria
