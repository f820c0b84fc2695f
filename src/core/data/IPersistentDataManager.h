#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace pelloria {

class IPersistentData;

// Game data objects in the local store, one JSON text per key.
class IPersistentDataManager {
 public:
  virtual ~IPersistentDataManager() = default;
  virtual void initialize() = 0;
  // Fills the object from the key; an absent, empty or unreadable record gives the object its
  // defaults, which are saved under the key.
  virtual void loadData(const std::string& key, IPersistentData& object) = 0;
  virtual void saveData(const std::string& key, const nlohmann::ordered_json& value) = 0;
  virtual void clearData() = 0;  // the whole local store, every owner's keys
  virtual void destroy() = 0;
};

}  // namespace pelloria
