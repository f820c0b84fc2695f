#pragma once

#include <memory>
#include <string_view>

namespace pelloria::platform {

// Anything the tween engine can animate: named float properties read and written by name.
// Display objects and sound channels implement it; tweens hold it weakly, so a tween whose
// target is gone, or disposed, simply ends.
class ITweenable {
 public:
  virtual ~ITweenable() = default;
  // False when the object has no such property; the tween then skips it.
  virtual bool getTweenProperty(std::string_view name, float& value) const = 0;
  virtual bool setTweenProperty(std::string_view name, float value) = 0;
  // True once the object is disposed: it ends its tweens as if it were gone.
  virtual bool isDisposed() const { return false; }
};

}  // namespace pelloria::platform
