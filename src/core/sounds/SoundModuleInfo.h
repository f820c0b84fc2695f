/*
 * Declares the sound module's description, which is filled in by its constructor.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class SoundModuleInfo : public BaseModuleInfo {
 public:
  SoundModuleInfo();
};

}  // namespace pelloria
