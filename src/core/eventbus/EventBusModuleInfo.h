/*
 * Describes the event bus module through a BaseModuleInfo with name and version.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class EventBusModuleInfo : public BaseModuleInfo {
 public:
  EventBusModuleInfo();
};

}  // namespace pelloria
