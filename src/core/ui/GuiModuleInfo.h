/*
 * Declares the info type whose constructor describes the GUI module.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class GuiModuleInfo : public BaseModuleInfo {
 public:
  GuiModuleInfo();
};

}  // namespace pelloria
