/*
 * Adds only a constructor; everything else comes from the base class.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class NetworkServiceModuleInfo : public BaseModuleInfo {
 public:
  NetworkServiceModuleInfo();
};

}  // namespace pelloria
