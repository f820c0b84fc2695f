/*
 * Holds the values in a sorted map and records beside it which keys changed and whether everything
 * was cleared. A flush reads these records and calls forgetChanges once its write has succeeded.
 */
#include "platform/store/LocalStoreMap.h"

namespace pelloria::platform {

std::optional<LocalValue> LocalStoreMap::get(std::string_view key) const {
  auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

bool LocalStoreMap::has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::vector<std::string> LocalStoreMap::keys() const {
  std::vector<std::string> names;
  names.reserve(_values.size());
  for (const auto& [key, value] : _values) names.push_back(key);
  return names;
}

void LocalStoreMap::set(std::string_view key, LocalValue value) {
  _values.insert_or_assign(std::string(key), std::move(value));
  _changedKeys.emplace(key);
}

void LocalStoreMap::remove(std::string_view key) {
  auto found = _values.find(key);
  // Removing an absent key records nothing, so it gives a flush no work.
  if (found == _values.end()) return;
  _values.erase(found);
  _changedKeys.emplace(key);
}

void LocalStoreMap::forgetChanges() {
  _changedKeys.clear();
  _cleared = false;
}

void LocalStoreMap::clearValues() {
  _values.clear();
  // The wipe covers earlier changes; keys set afterwards are recorded anew and written after it.
  _changedKeys.clear();
  _cleared = true;
}

}  // namespace pelloria::platform
