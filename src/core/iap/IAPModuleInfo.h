/*
 * Declares the purchase module's description, which its constructor fills in.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class IAPModuleInfo : public BaseModuleInfo {
 public:
  IAPModuleInfo();
};

}  // namespace pelloria
