#pragma once

#include "core/modules/exceptions/ModuleError.h"

namespace pelloria::modules {

// Registration or a start after the initialisation has begun.
class WrongStateError : public ModuleError {
 public:
  using ModuleError::ModuleError;
};

}  // namespace pelloria::modules
