#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelloria {

class IObjectFactory;
class IPoolable;

// Pools of reusable objects, each found by a type name and an optional info. A type is named by
// its qualified class name (platform::TypeName::qualified<T>()), the name getObjectTypeForObject gives.
class IPoolManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.poolmanager::IPoolManager";

  virtual ~IPoolManager() = default;

  // A pool registered before under the same id is replaced, idle objects and all.
  virtual void registerObjectPool(const std::string& type, const std::optional<std::string>& info,
                                  std::shared_ptr<IObjectFactory> factory, int initialCapacity = 0,
                                  int increment = 1) = 0;
  // One pool for every pair: each type in order, each info in order.
  virtual void registerObjectPoolMulti(const std::vector<std::string>& types,
                                       const std::vector<std::optional<std::string>>& infos,
                                       std::shared_ptr<IObjectFactory> factory, int initialCapacity = 0,
                                       int increment = 1) = 0;
  virtual bool isObjectPoolRegistered(const std::string& type, const std::optional<std::string>& info) const = 0;
  virtual std::string getObjectTypeForObject(const IPoolable& object) const = 0;
  // Throws PoolNotRegistredError when no pool has that id.
  virtual std::shared_ptr<IPoolable> getObject(const std::string& type,
                                               const std::optional<std::string>& info = std::nullopt) = 0;
  // Throws PoolNotRegistredError, or DuplicateItemInPoolError when the object is idle already.
  virtual void returnObject(const std::shared_ptr<IPoolable>& object) = 0;
};

}  // namespace pelloria
