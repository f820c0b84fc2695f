#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pelloria {

// A stored value keeps its kind through a save and a later load; a stored false or 0 is a
// value, not an absence.
using StorageValue = std::variant<bool, std::int64_t, double, std::string>;

// The game's one local key-value store that survives restarts. Every save is flushed at once;
// when the device store cannot be used the manager carries on in memory for the rest of the run.
class IStorageManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.storage::IStorageManager";

  virtual ~IStorageManager() = default;

  virtual void saveData(const std::string& key, const StorageValue& value) = 0;
  virtual std::optional<StorageValue> loadData(const std::string& key) = 0;  // nothing when absent
  // The stored value; when the key holds nothing, saves the default and returns it.
  virtual StorageValue loadOrSetDefaultData(const std::string& key, const StorageValue& defaultValue) = 0;
  virtual void clearData() = 0;  // every key, of every owner
  virtual void destroy() = 0;
  // Saves made while at least one hold is on wait; releasing the last hold writes them all in one
  // flush, so a crash keeps every change of one game event or none. Use SavesTogether.
  virtual void holdSaves() = 0;
  virtual void releaseSaves() = 0;
};

}  // namespace pelloria
