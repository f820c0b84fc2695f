#pragma once

#include <memory>

#include "core/SingleServiceModule.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Provides the event bus. With "param.EventBusModule.usePoolManager" set to the flag true, and
// a pool manager already provided when the bus is built, pooled native events go back to
// their pool after dispatch.
class EventBusModule : public SingleServiceModule<IQorEventBus> {
 public:
  static constexpr const char* MODULE_NAME = "EventBusModule";
  static constexpr const char* INTERFACE_IQOR_EVENT_BUS = IQorEventBus::NAME;
  static constexpr const char* PARAM_USE_POOLMANAGER = "param.EventBusModule.usePoolManager";

  EventBusModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
};

class EventBusModuleInfo : public BaseModuleInfo {
 public:
  EventBusModuleInfo() : BaseModuleInfo(EventBusModule::MODULE_NAME, "1.0.4") {}
};

}  // namespace pelloria
