#pragma once

#include <memory>

namespace pelloria::platform {

// The owner to name for callbacks scheduled by an object that no shared_ptr holds: a member
// that dies with its object. Unlike a shared owner it cannot keep the object alive while a
// callback runs, so a callback that destroys its own object must touch nothing after that.
//   class Narrator { OwnerToken _token; ... runtime.setTimeout(300, [this] { hide(); }, _token); };
class OwnerToken {
 public:
  OwnerToken() = default;
  // A copy belongs to another object, so it gets a life of its own.
  OwnerToken(const OwnerToken&) {}
  OwnerToken& operator=(const OwnerToken&) { return *this; }

  std::weak_ptr<const void> weak() const { return _alive; }
  operator std::weak_ptr<const void>() const { return _alive; }  // NOLINT: reads as an owner

 private:
  std::shared_ptr<const char> _alive = std::make_shared<const char>();
};

}  // namespace pelloria::platform
