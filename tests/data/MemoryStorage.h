#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/storage/IStorageManager.h"

namespace pelloria {

// The local store as a map that outlives the game objects, so a "restart" is a new table over
// the same map. Records every save in order.
class MemoryStorage : public IStorageManager {
 public:
  void saveData(const std::string& key, const StorageValue& value) override {
    values[key] = value;
    saves.push_back(key);
  }
  std::optional<StorageValue> loadData(const std::string& key) override {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  StorageValue loadOrSetDefaultData(const std::string& key, const StorageValue& defaultValue) override {
    if (auto stored = loadData(key)) return *stored;
    saveData(key, defaultValue);
    return defaultValue;
  }
  void clearData() override { values.clear(); }
  void destroy() override {}
  void holdSaves() override { ++holds; }
  void releaseSaves() override { --holds; }

  std::map<std::string, StorageValue> values;
  std::vector<std::string> saves;
  int holds = 0;
};

}  // namespace pelloria
