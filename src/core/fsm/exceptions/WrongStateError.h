#pragma once

#include "core/common/FrameworkError.h"

namespace pelloria::fsm {

// A state machine asked for a move it does not allow, or configured wrongly. Not the module
// registry's namesake, hence the namespace.
class WrongStateError : public FrameworkError {
 public:
  using FrameworkError::FrameworkError;
};

}  // namespace pelloria::fsm
