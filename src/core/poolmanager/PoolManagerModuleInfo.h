/*
 * Declares the record that describes the pool manager module.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class PoolManagerModuleInfo : public BaseModuleInfo {
 public:
  PoolManagerModuleInfo();
};

}  // namespace pelloria
