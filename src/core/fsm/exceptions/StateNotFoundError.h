#pragma once

#include "core/common/FrameworkError.h"

namespace pelloria::fsm {

// A state machine asked for a state it does not have.
class StateNotFoundError : public FrameworkError {
 public:
  using FrameworkError::FrameworkError;
};

}  // namespace pelloria::fsm
