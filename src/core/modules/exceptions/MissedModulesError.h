#pragma once

#include "core/modules/exceptions/ModuleError.h"

namespace pelloria::modules {

// A dependency names a module that is not registered.
class MissedModulesError : public ModuleError {
 public:
  using ModuleError::ModuleError;
};

}  // namespace pelloria::modules
