#include "core/fsm/FSMModule.h"

#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/fsm/DefaultFSMFactory.h"
#include "core/fsm/FSMModuleInfo.h"
#include "core/poolmanager/IPoolManager.h"

namespace pelloria {

FSMModule::FSMModule() {
  _info = std::make_shared<FSMModuleInfo>();
  _interfaces.push_back(INTERFACE_IFSM_FACTORY);
}

void FSMModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  const auto poolManager = context ? context->getRealization<IPoolManager>() : nullptr;
  const auto bus = context ? context->getRealization<IQorEventBus>() : nullptr;
  _factory = DefaultFSMFactory::create(bus, poolManager);
  handleModuleInitialization();
}

Realization FSMModule::getRealization(std::string_view name) const {
  if (name != INTERFACE_IFSM_FACTORY) return {};
  return Realization::of<IFSMFactory>(_factory);
}

void FSMModule::destroy() {
  BaseModule::destroy();
  _factory.reset();
}

}  // namespace pelloria
