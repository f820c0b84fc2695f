#pragma once

#include "core/common/FrameworkError.h"

namespace pelloria {

// A request or a give-back for a pool id that nobody registered.
class PoolNotRegistredError : public FrameworkError {
 public:
  using FrameworkError::FrameworkError;
};

}  // namespace pelloria
