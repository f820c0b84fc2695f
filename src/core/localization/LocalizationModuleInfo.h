/*
 * Declares the module info class that describes the localization module.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class LocalizationModuleInfo : public BaseModuleInfo {
 public:
  LocalizationModuleInfo();
};

}  // namespace pelloria
