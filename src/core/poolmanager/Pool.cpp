/*
 * Hands out idle objects from the back of a vector and refills it through the factory when it runs
 * dry. The vector gives the order and the set answers whether an object is idle, so every change
 * must touch both.
 */
#include "core/poolmanager/Pool.h"

#include <algorithm>

#include "core/poolmanager/DuplicateItemInPoolError.h"
#include "core/poolmanager/IObjectFactory.h"
#include "core/poolmanager/IPoolable.h"

namespace pelloria {

// An increment of 0 or less is raised to 1, otherwise a refill would make nothing.
Pool::Pool(std::string type, std::optional<std::string> info, std::shared_ptr<IObjectFactory> factory, int increment)
    : _type(std::move(type)), _info(std::move(info)), _factory(std::move(factory)), _increment(std::max(1, increment)) {}

void Pool::createNewObjects() {
  for (int i = 0; i < _increment; ++i) {
    auto object = _factory->createObject(_type, _info);
    if (!object) continue;
    _idleSet.insert(object.get());
    _idle.push_back(std::move(object));
  }
}

std::shared_ptr<IPoolable> Pool::getObject() {
  if (_idle.empty()) createNewObjects();
  if (_idle.empty()) return nullptr;
  auto object = std::move(_idle.back());
  _idle.pop_back();
  _idleSet.erase(object.get());
  object->onGetFromPool();
  return object;
}

// The object must not be null; it is used before any check.
void Pool::returnObject(const std::shared_ptr<IPoolable>& object) {
  object->onReturnToPool();
  if (_idleSet.contains(object.get()))
    throw DuplicateItemInPoolError("Instance already in pool. Duplication detected!");
  _idleSet.insert(object.get());
  _idle.push_back(object);
}

// Objects in use are not touched and can still be returned afterwards.
void Pool::clear() {
  _idle.clear();
  _idleSet.clear();
}

}  // namespace pelloria
