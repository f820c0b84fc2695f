#pragma once

#include <memory>

#include "core/SimpleMap.h"
#include "core/poolmanager/IPoolManager.h"

namespace pelloria {

class Pool;

// The pool manager: pools by id in registration order.
class DefaultPoolManagerImplementation : public IPoolManager {
 public:
  // The id of a pool: the type name, then "_" and the info only when there is one.
  static std::string poolId(const std::string& type, const std::optional<std::string>& info);

  void registerObjectPool(const std::string& type, const std::optional<std::string>& info,
                          std::shared_ptr<IObjectFactory> factory, int initialCapacity = 0,
                          int increment = 1) override;
  void registerObjectPoolMulti(const std::vector<std::string>& types,
                               const std::vector<std::optional<std::string>>& infos,
                               std::shared_ptr<IObjectFactory> factory, int initialCapacity = 0,
                               int increment = 1) override;
  bool isObjectPoolRegistered(const std::string& type, const std::optional<std::string>& info) const override;
  std::string getObjectTypeForObject(const IPoolable& object) const override;
  std::shared_ptr<IPoolable> getObject(const std::string& type,
                                       const std::optional<std::string>& info = std::nullopt) override;
  void returnObject(const std::shared_ptr<IPoolable>& object) override;

  // Empties every pool; the pools stay registered.
  void clear();

 private:
  Pool& findPool(const std::string& id);

  SimpleMap<std::shared_ptr<Pool>> _pools;
};

}  // namespace pelloria
