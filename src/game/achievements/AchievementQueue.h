#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

class IStorageManager;

// Achievement reports that the game service has not confirmed yet: steps and unlocks reached
// while signed out, or whose request failed. Kept in the game's store under STORAGE_KEY, so
// they outlive a restart. An entry is sent once while in flight and dropped when the service
// confirms it; a failure puts it back to waiting. Being in flight is not stored, so a report
// cut off by a restart goes out again: each report arrives at least once.
class AchievementQueue {
 public:
  static constexpr const char* STORAGE_KEY = "achievementQueue";
  static constexpr const char* LOG_UNREADABLE = "Achievement queue unreadable, it starts empty:";

  struct Entry {
    std::string id;
    int steps = 0;  // 0: an unlock
    bool inFlight = false;
  };
  // Sends one entry; false when the request did not go out.
  using Send = std::function<bool(const Entry&)>;

  explicit AchievementQueue(std::shared_ptr<IStorageManager> storage);

  void add(std::string id, int steps);
  void sendWaiting(const Send& send);
  // The oldest entry in flight for the id (an unlock when no id is known) is confirmed, or
  // goes back to waiting.
  void confirm(const std::string& id);
  void fail(const std::optional<std::string>& id);

  const std::vector<Entry>& entries() const { return _entries; }

 private:
  std::vector<Entry>::iterator inFlight(const std::optional<std::string>& id);
  void save();

  std::shared_ptr<IStorageManager> _storage;
  std::vector<Entry> _entries;
};

}  // namespace pelloria
