/*
 * Gives the analytic module's record its name and version.
 */
#include "core/analytic/AnalyticModuleInfo.h"

#include "core/analytic/AnalyticModule.h"

namespace pelloria {

AnalyticModuleInfo::AnalyticModuleInfo() : BaseModuleInfo(AnalyticModule::MODULE_NAME) { _version = "1.0.3"; }

}  // namespace pelloria
