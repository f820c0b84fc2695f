/*
 * Describes the encryption module through a BaseModuleInfo with name and version.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class EncryptionModuleInfo : public BaseModuleInfo {
 public:
  EncryptionModuleInfo();
};

}  // namespace pelloria
