#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {

// A stored value keeps its kind: a stored false or 0 is a value, not an absence.
using LocalValue = std::variant<std::string, std::int64_t, double, bool>;

enum class FlushStatus { Written, Pending, Failed };

struct FlushResult {
  FlushStatus status = FlushStatus::Written;
  std::string error;  // why, when Failed

  static FlushResult written() { return {FlushStatus::Written, {}}; }
  static FlushResult pending() { return {FlushStatus::Pending, {}}; }
  static FlushResult failed(std::string error) { return {FlushStatus::Failed, std::move(error)}; }
};

// A named key-value store on the device. Writes change the image in memory at once and reach
// the device only with the next flush; clear empties the device at once. A flush that answered
// Pending ends later with a STATUS event whose data is its final FlushResult.
class ILocalStore : public EventDispatcher {
 public:
  static constexpr const char* STATUS = "localStoreStatus";

  virtual std::optional<LocalValue> get(std::string_view key) const = 0;
  virtual bool has(std::string_view key) const = 0;
  virtual std::vector<std::string> keys() const = 0;  // sorted
  virtual void set(std::string_view key, LocalValue value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual FlushResult flush() = 0;
  virtual FlushResult clear() = 0;
};

}  // namespace pelloria::platform
