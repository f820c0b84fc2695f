/*
 * Declares a module info that is constructed without arguments.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class AdsModuleInfoMediabrix : public BaseModuleInfo {
 public:
  AdsModuleInfoMediabrix();
};

}  // namespace pelloria
