/*
 * Keeps the unconfirmed reports in a list in memory and writes the whole list back to the store
 * after an add or a confirmation. sendWaiting() marks an entry as in flight and hands a copy to
 * the callback; confirm() then erases the entry, while fail() makes it eligible for the next
 * sendWaiting().
 */
#include "game/achievements/AchievementQueue.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/storage/IStorageManager.h"
#include "platform/json/Json.h"

namespace pelloria {

namespace {

// Text that does not parse, or is not an array, gives an empty list. A malformed entry is dropped
// alone and the others keep their order.
std::vector<AchievementQueue::Entry> parsed(const std::string& text) {
  const auto read = platform::json::parse(text);
  if (!read.ok() || !read.value->is_array()) {
    Logger::log(AchievementQueue::LOG_UNREADABLE, read.ok() ? "not a list" : read.error);
    return {};
  }
  std::vector<AchievementQueue::Entry> entries;
  for (const auto& item : *read.value) {
    const auto id = item.is_object() ? item.find("id") : item.end();
    const auto steps = item.is_object() ? item.find("steps") : item.end();
    // The range is tested on the 64-bit value before the cast to int, so 2147483648 is skipped and
    // not wrapped to a negative count.
    if (id == item.end() || !id->is_string() || steps == item.end() || !steps->is_number_integer() ||
        steps->get<std::int64_t>() < 0 || steps->get<std::int64_t>() > INT32_MAX) {
      Logger::log(AchievementQueue::LOG_UNREADABLE, "an entry skipped");
      continue;
    }
    entries.push_back({id->get<std::string>(), static_cast<int>(steps->get<std::int64_t>())});
  }
  return entries;
}

}  // namespace

AchievementQueue::AchievementQueue(std::shared_ptr<IStorageManager> storage) : _storage(std::move(storage)) {
  if (!_storage) return;
  const auto stored = _storage->loadData(STORAGE_KEY);
  if (!stored) return;
  if (const auto* text = std::get_if<std::string>(&*stored)) {
    _entries = parsed(*text);
  } else {
    Logger::log(LOG_UNREADABLE, "not a text");
  }
}

void AchievementQueue::add(std::string id, int steps) {
  _entries.push_back({std::move(id), steps});
  save();
}

void AchievementQueue::sendWaiting(const Send& send) {
  // A send may answer at once and change the list, so it is walked by position.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].inFlight) continue;
    const Entry entry = _entries[i];
    // Set before the call, so that an answer arriving inside send already finds this entry through
    // inFlight().
    _entries[i].inFlight = true;
    if (!send(entry) && i < _entries.size()) _entries[i].inFlight = false;
  }
}

std::vector<AchievementQueue::Entry>::iterator AchievementQueue::inFlight(const std::optional<std::string>& id) {
  // Entries are appended at the end, so the first match is the oldest.
  return std::find_if(_entries.begin(), _entries.end(), [&id](const Entry& entry) {
    return entry.inFlight && (id ? entry.id == *id : entry.steps == 0);
  });
}

void AchievementQueue::confirm(const std::string& id) {
  const auto found = inFlight(id);
  if (found == _entries.end()) return;
  _entries.erase(found);
  save();
}

void AchievementQueue::fail(const std::optional<std::string>& id) {
  const auto found = inFlight(id);
  if (found != _entries.end()) found->inFlight = false;
}

void AchievementQueue::save() {
  if (!_storage) return;
  platform::json::Value list = platform::json::Value::array();
  for (const Entry& entry : _entries) list.push_back({{"id", entry.id}, {"steps", entry.steps}});
  _storage->saveData(STORAGE_KEY, platform::json::stringify(std::move(list)));
}

}  // namespace pelloria
