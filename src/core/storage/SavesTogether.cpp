/*
 * Ties holdSaves() and releaseSaves() to one object's lifetime; a null storage gets neither call,
 * and a moved-from object releases nothing.
 */
#include "core/storage/SavesTogether.h"

#include "core/storage/IStorageManager.h"

namespace pelloria {

SavesTogether::SavesTogether(std::shared_ptr<IStorageManager> storage) : _storage(std::move(storage)) {
  if (_storage) _storage->holdSaves();
}

SavesTogether::~SavesTogether() {
  if (_storage) _storage->releaseSaves();
}

}  // namespace pelloria
