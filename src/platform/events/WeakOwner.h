#pragma once

#include <memory>

namespace pelloria::platform {

// The optional owner of a callback (a listener, a tween's or timeline's callbacks, a delayed call,
// a timer): with none it always runs, with one it is skipped and dropped once the owner is gone.
// A plain weak_ptr cannot tell "no owner" from "owner gone", hence this.
class WeakOwner {
 public:
  WeakOwner() = default;
  explicit WeakOwner(std::weak_ptr<const void> owner);

  bool gone() const { return _given && _owner.expired(); }
  // Keeps the owner alive while its callback runs; empty without an owner.
  std::shared_ptr<const void> hold() const { return _owner.lock(); }

 private:
  std::weak_ptr<const void> _owner;
  bool _given = false;
};

}  // namespace pelloria::platform
