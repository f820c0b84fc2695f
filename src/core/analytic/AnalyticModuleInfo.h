/*
 * Declares the record that describes the analytic module.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class AnalyticModuleInfo : public BaseModuleInfo {
 public:
  AnalyticModuleInfo();
};

}  // namespace pelloria
