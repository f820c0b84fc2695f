#pragma once

#include "core/common/FrameworkError.h"

namespace pelloria {

// An object given back while it is already idle in its pool.
class DuplicateItemInPoolError : public FrameworkError {
 public:
  using FrameworkError::FrameworkError;
};

}  // namespace pelloria
