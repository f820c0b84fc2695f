/*
 * Merges input kinds: Mouse (1) with Touch (2) becomes 3, named "Mouse|Touch".
 */
#include "connect/InputState.h"

namespace pelloria {

InputState& InputState::andWith(const InputState& other) {
  if ((_number & other._number) == other._number) return *this;
  _number |= other._number;
  _name += "|" + other._name;
  return *this;
}

}  // namespace pelloria
