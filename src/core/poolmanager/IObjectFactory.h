#pragma once

#include <memory>
#include <optional>
#include <string>

namespace pelloria {

class IPoolable;

// Makes the objects of a pool when a request finds it empty.
class IObjectFactory {
 public:
  virtual ~IObjectFactory() = default;
  virtual std::shared_ptr<IPoolable> createObject(const std::string& type, const std::optional<std::string>& info) = 0;
};

}  // namespace pelloria
