#pragma once

#include "core/modules/exceptions/ModuleError.h"

namespace pelloria::modules {

// Modules whose dependencies cannot be ordered.
class CyclicModuleDependencyError : public ModuleError {
 public:
  using ModuleError::ModuleError;
};

}  // namespace pelloria::modules
