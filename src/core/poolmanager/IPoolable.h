#pragma once

#include <optional>
#include <string>

namespace pelloria {

// An object that lives in a pool between uses. Its class and its info find its pool on return.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual std::optional<std::string> getObjectInfo() const = 0;
  virtual void onReturnToPool() = 0;  // drop references and payload here
  virtual void onGetFromPool() = 0;
};

}  // namespace pelloria
