#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace pelloria::platform {

// A short list kept in place, so making and copying it never allocates. More than `Most` items
// is a slip in the caller and throws.
template <typename T, std::size_t Most>
class FixedList {
 public:
  FixedList() = default;
  FixedList(std::initializer_list<T> items) {
    for (const T& item : items) push_back(item);
  }

  void push_back(T item) {
    if (_size == Most) throw std::length_error("a fixed list is full");
    _items[_size++] = std::move(item);
  }
  void clear() {
    for (std::size_t i = 0; i < _size; ++i) _items[i] = T{};
    _size = 0;
  }

  std::size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* begin() { return _items.data(); }
  T* end() { return _items.data() + _size; }
  const T* begin() const { return _items.data(); }
  const T* end() const { return _items.data() + _size; }

 private:
  std::array<T, Most> _items{};
  std::size_t _size = 0;
};

}  // namespace pelloria::platform
