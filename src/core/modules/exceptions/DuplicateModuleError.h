#pragma once

#include "core/modules/exceptions/ModuleError.h"

namespace pelloria::modules {

// A second module under a name already registered.
class DuplicateModuleError : public ModuleError {
 public:
  using ModuleError::ModuleError;
};

}  // namespace pelloria::modules
