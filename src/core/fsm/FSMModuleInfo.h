/*
 * Declares the module's description, whose constructor fills the inherited fields.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class FSMModuleInfo : public BaseModuleInfo {
 public:
  FSMModuleInfo();
};

}  // namespace pelloria
