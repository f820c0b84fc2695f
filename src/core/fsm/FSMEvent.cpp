#include "core/fsm/FSMEvent.h"

namespace pelloria {

void FSMEvent::onReturnToPool() {
  fromState.reset();
  toState.reset();
  fsmName.clear();
  reset(type());  // a stop mark from its last dispatch must not cut the next one short
}

}  // namespace pelloria
