#pragma once

#include <vector>

namespace pelloria {

// A copy of a list to walk while the walk may change the list, in storage kept from one walk to
// the next: a walk every frame allocates nothing once the storage has grown. A walk begun inside
// a walk gets storage of its own.
template <class Item>
class WalkCopy {
 public:
  template <class List, class Visit>
  void forEach(const List& list, Visit visit) {
    std::vector<Item> copy;
    copy.swap(_storage);
    copy.assign(list.begin(), list.end());
    for (const Item& item : copy) visit(item);
    copy.clear();
    _storage.swap(copy);
  }

 private:
  std::vector<Item> _storage;
};

}  // namespace pelloria
