#pragma once

#include "core/common/FrameworkError.h"

namespace pelloria::modules {

// The module registry's faults. They stop the start-up: nothing in the road catches them. Kept in
// their own namespace: the state machines have a WrongStateError of their own.
class ModuleError : public FrameworkError {
 public:
  using FrameworkError::FrameworkError;
};

}  // namespace pelloria::modules
