#pragma once

#include <memory>
#include <utility>

namespace pelloria {

// Objects whose constructor ends by running their own initialize() hook (configurators, the game
// object). A C++ constructor cannot reach a subclass's override, so they are made here: built,
// then initialised, before anyone else sees them.
template <class T, class... Args>
std::shared_ptr<T> makeInitialized(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  object->initialize();
  return object;
}

}  // namespace pelloria
