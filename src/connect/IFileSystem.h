#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace pelloria {

struct EventMessage;

// The analytics client's key-value store over "AnalyticsEvents".
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  virtual void initialize(const std::string& name) = 0;
  // Every stored message, in no particular order.
  virtual std::vector<std::shared_ptr<EventMessage>> loadStorage() = 0;
  virtual void saveData(const std::string& key, const platform::json::Value& value) = 0;  // flushes
  // Appends the value's JSON text to the key's, each earlier text nesting one level deeper.
  virtual void addData(const std::string& key, const platform::json::Value& value) = 0;
  virtual std::optional<platform::json::Value> loadData(const std::string& key) const = 0;
  // A key's removal waits for the next flush; no key clears everything at once.
  virtual void clearData(const std::optional<std::string>& key = std::nullopt) = 0;
  virtual platform::json::Value loadOrSetDefaultData(const std::string& key, const platform::json::Value& value) = 0;
  virtual void clear() = 0;
  // Writes what changed, removals included.
  virtual void flush() = 0;
};

}  // namespace pelloria
