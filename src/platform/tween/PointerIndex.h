#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace pelloria::platform {

// Items filed by a key's address, so a kill by key costs what that key filed. An entry emptied
// is kept, list and all, for the next key, so filing and removing a frame's items allocates
// nothing once the busiest frame has been seen.
template <typename Key, typename Item>
class PointerIndex {
 public:
  void add(const Key* key, Item* item) {
    auto found = _entries.find(key);
    if (found == _entries.end()) found = open(key);
    found->second.push_back(item);
  }

  void remove(const Key* key, const Item* item) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return;
    std::erase(found->second, item);
    if (found->second.empty()) close(found);
  }

  void removeAll(const Key* key) {
    const auto found = _entries.find(key);
    if (found != _entries.end()) close(found);
  }

  // The items filed under `key`, or null.
  const std::vector<Item*>* find(const Key* key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
  }

 private:
  using Entries = std::unordered_map<const Key*, std::vector<Item*>>;
  // A key's items at once: a tween started as the last one on its target ends is filed while
  // that one still is. Every entry starts with room for a few, so a kept entry serving another
  // key never grows in a frame.
  static constexpr std::size_t kFirstRoom = 4;

  typename Entries::iterator open(const Key* key) {
    if (_spare.empty()) {
      const auto entry = _entries.try_emplace(key).first;
      entry->second.reserve(kFirstRoom);
      return entry;
    }
    auto entry = std::move(_spare.back());
    _spare.pop_back();
    entry.key() = key;
    return _entries.insert(std::move(entry)).position;
  }

  void close(typename Entries::iterator entry) {
    entry->second.clear();
    _spare.push_back(_entries.extract(entry));
  }

  Entries _entries;
  std::vector<typename Entries::node_type> _spare;
};

}  // namespace pelloria::platform
