/*
 * Declares the info record for the storage module, constructed without arguments.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class StorageModuleInfo : public BaseModuleInfo {
 public:
  StorageModuleInfo();
};

}  // namespace pelloria
