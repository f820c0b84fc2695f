#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

// A text-keyed map that keeps the order in which keys were first put. Lookups are linear: the
// maps hold a few dozen entries at most. An absent key reads as a default value (null for
// pointers), the same as a stored one.
template <class Value>
class SimpleMap {
 public:
  // True when the key was present and its value was replaced in place; false when appended.
  bool put(std::string_view key, Value value) {
    if (const auto index = find(key); index != NOT_FOUND) {
      _values[index] = std::move(value);
      return true;
    }
    _keys.emplace_back(key);
    _values.push_back(std::move(value));
    return false;
  }

  Value get(std::string_view key) const {
    const auto index = find(key);
    return index == NOT_FOUND ? Value{} : _values[index];
  }

  bool remove(std::string_view key) {
    const auto index = find(key);
    if (index == NOT_FOUND) return false;
    _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
    _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }

  std::size_t getKeysCount() const { return _keys.size(); }
  const std::string& getKeyAt(std::size_t index) const { return _keys.at(index); }

  void clear() {
    _keys.clear();
    _values.clear();
  }

 private:
  static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

  std::size_t find(std::string_view key) const {
    const auto found = std::find(_keys.begin(), _keys.end(), key);
    return found == _keys.end() ? NOT_FOUND : static_cast<std::size_t>(found - _keys.begin());
  }

  std::vector<std::string> _keys;
  std::vector<Value> _values;
};

}  // namespace pelloria
