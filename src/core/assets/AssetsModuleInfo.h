/*
 * Declares the info record that describes the assets module by name.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class AssetsModuleInfo : public BaseModuleInfo {
 public:
  AssetsModuleInfo();
};

}  // namespace pelloria
