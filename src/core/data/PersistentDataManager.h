#pragma once

#include <memory>
#include <string_view>

#include "core/data/IPersistentDataManager.h"

namespace pelloria {

class IStorageManager;

// IPersistentDataManager on the game's local store. No hosting page exists on this platform,
// so nothing is mirrored.
class PersistentDataManager : public IPersistentDataManager {
 public:
  static constexpr const char* LOG_UNREADABLE_RECORD = "Stored record unreadable, defaults saved";

  // The context's IStorageManager.
  explicit PersistentDataManager(std::shared_ptr<IStorageManager> storage);

  void initialize() override {}
  void loadData(const std::string& key, IPersistentData& object) override;
  void saveData(const std::string& key, const nlohmann::ordered_json& value) override;
  void clearData() override;
  void destroy() override;

 private:
  void saveDefaults(const std::string& key, IPersistentData& object);
  void replaceUnreadable(const std::string& key, IPersistentData& object, std::string_view reason);

  std::shared_ptr<IStorageManager> _storage;
};

}  // namespace pelloria
