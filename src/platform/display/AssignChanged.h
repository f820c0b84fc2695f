#pragma once

#include <utility>

namespace pelloria::platform {

// Stores the value; true when it differs from the one held. Setters use it so that setting a
// value an object already has is no change (nothing drawn again, nothing re-laid out).
template <class T>
bool assignChanged(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace pelloria::platform
