#pragma once

namespace pelloria {

// Something that releases its resources on request; the base of the timer manager.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void destroy() = 0;
};

}  // namespace pelloria
