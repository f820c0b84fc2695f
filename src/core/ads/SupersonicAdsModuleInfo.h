/*
 * Describes the Supersonic ads module to the module system.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class SupersonicAdsModuleInfo : public BaseModuleInfo {
 public:
  SupersonicAdsModuleInfo();
};

}  // namespace pelloria
