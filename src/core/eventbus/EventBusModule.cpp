#include "core/eventbus/EventBusModule.h"

#include "core/ModuleParameters.h"
#include "core/app/IApplicationContext.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/poolmanager/IPoolManager.h"

namespace pelloria {

EventBusModule::EventBusModule() : SingleServiceModule(std::make_shared<EventBusModuleInfo>()) {}

void EventBusModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  const auto poolManager = context ? context->getRealization<IPoolManager>() : nullptr;
  // Only the flag true turns pooling on; a text "true" or a number does not.
  const bool usePoolManager = ModuleParameters::value<bool>(params, PARAM_USE_POOLMANAGER).value_or(false);
  _service = std::make_shared<EventBusProxy>(poolManager, usePoolManager);
  handleModuleInitialization();
}

}  // namespace pelloria
