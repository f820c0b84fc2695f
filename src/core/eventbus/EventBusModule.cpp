#include "core/eventbus/EventBusModule.h"

#include <any>

#include "core/app/IApplicationContext.h"
#include "core/eventbus/EventBusModuleInfo.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/poolmanager/IPoolManager.h"

namespace pelloria {

namespace {

// Only the flag true turns pooling on; a text "true" or a number does not.
bool isFlagTrue(const ParameterDictionary& params, std::string_view key) {
  const auto found = params.find(key);
  if (found == params.end()) return false;
  const bool* flag = std::any_cast<bool>(&found->second);
  return flag && *flag;
}

}  // namespace

EventBusModule::EventBusModule() {
  _info = std::make_shared<EventBusModuleInfo>();
  _interfaces.push_back(INTERFACE_IQOR_EVENT_BUS);
}

void EventBusModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  const auto poolManager = context ? context->getRealization<IPoolManager>() : nullptr;
  _busImplementation = std::make_shared<EventBusProxy>(poolManager, isFlagTrue(params, PARAM_USE_POOLMANAGER));
  handleModuleInitialization();
}

Realization EventBusModule::getRealization(std::string_view name) const {
  if (name != INTERFACE_IQOR_EVENT_BUS) return {};
  return Realization::of<IQorEventBus>(_busImplementation);
}

}  // namespace pelloria
