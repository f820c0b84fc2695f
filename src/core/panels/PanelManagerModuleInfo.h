/*
 * Declares a module info whose constructor is defined out of line.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class PanelManagerModuleInfo : public BaseModuleInfo {
 public:
  PanelManagerModuleInfo();
};

}  // namespace pelloria
