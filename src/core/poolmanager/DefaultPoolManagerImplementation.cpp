/*
 * Keeps one Pool per id and routes each request and each give-back to it. Registering, asking and
 * returning build the key with the same poolId, so both sides must arrive at the same type name
 * and info. A caller names the type when it asks, while on return the name comes from the object
 * itself.
 */
#include "core/poolmanager/DefaultPoolManagerImplementation.h"

#include <typeinfo>

#include "core/poolmanager/IPoolable.h"
#include "core/poolmanager/Pool.h"
#include "core/poolmanager/PoolNotRegistredError.h"
#include "platform/events/TypeName.h"

namespace pelloria {

// An empty info still counts as one: type "A" gives "A" without info, "A_" with an empty info and
// "A_b" with info "b".
std::string DefaultPoolManagerImplementation::poolId(const std::string& type, const std::optional<std::string>& info) {
  return info ? type + "_" + *info : type;
}

void DefaultPoolManagerImplementation::registerObjectPool(const std::string& type,
                                                          const std::optional<std::string>& info,
                                                          std::shared_ptr<IObjectFactory> factory,
                                                          int /*initialCapacity*/, int increment) {
  // Objects are made on demand only, so the initial capacity has nothing to fill.
  _pools.put(poolId(type, info), std::make_shared<Pool>(type, info, std::move(factory), increment));
}

void DefaultPoolManagerImplementation::registerObjectPoolMulti(const std::vector<std::string>& types,
                                                               const std::vector<std::optional<std::string>>& infos,
                                                               std::shared_ptr<IObjectFactory> factory,
                                                               int initialCapacity, int increment) {
  // The factory is copied for each pair and shared by all the pools; moving it would leave later
  // pools without one. Two types and three infos make six pools, an empty info list makes none, so
  // a pool without info needs a nullopt entry.
  for (const auto& type : types)
    for (const auto& info : infos) registerObjectPool(type, info, factory, initialCapacity, increment);
}

bool DefaultPoolManagerImplementation::isObjectPoolRegistered(const std::string& type,
                                                              const std::optional<std::string>& info) const {
  return _pools.get(poolId(type, info)) != nullptr;
}

// typeid on a reference to a polymorphic object gives its most derived class, so a subclass made
// by a factory goes back under its own name, not its base's.
std::string DefaultPoolManagerImplementation::getObjectTypeForObject(const IPoolable& object) const {
  return platform::TypeName::qualified(typeid(object));
}

// The reference lives only as long as the map holds that pool, so use it at once and don't store
// it.
Pool& DefaultPoolManagerImplementation::findPool(const std::string& id) {
  const auto pool = _pools.get(id);
  if (!pool) throw PoolNotRegistredError("Pool with id=" + id + " was not registred");
  return *pool;
}

std::shared_ptr<IPoolable> DefaultPoolManagerImplementation::getObject(const std::string& type,
                                                                       const std::optional<std::string>& info) {
  return findPool(poolId(type, info)).getObject();
}

// The info is read before the pool runs onReturnToPool, so that hook may drop it. Until then it
// must equal the info the pool was registered with.
void DefaultPoolManagerImplementation::returnObject(const std::shared_ptr<IPoolable>& object) {
  if (!object) return;
  findPool(poolId(getObjectTypeForObject(*object), object->getObjectInfo())).returnObject(object);
}

void DefaultPoolManagerImplementation::clear() {
  for (std::size_t i = 0; i < _pools.getKeysCount(); ++i) _pools.get(_pools.getKeyAt(i))->clear();
}

}  // namespace pelloria
