#pragma once

namespace pelloria::api {

// The backend client's own destroyable contract: calls, services and records. A separate
// type from pelloria::IDestroyable on purpose, so the two families never mix.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void destroy() = 0;
};

}  // namespace pelloria::api
