/*
 * Looks up the bus and the pool manager in the application context and builds the module's
 * service, the factory, over them.
 */
#include "core/fsm/FSMModule.h"

#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/fsm/DefaultFSMFactory.h"
#include "core/poolmanager/IPoolManager.h"

namespace pelloria {

FSMModule::FSMModule() : SingleServiceModule(std::make_shared<FSMModuleInfo>()) {}

void FSMModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  BaseModule::initialize(context, params);
  // Without a context both are null, and the machines then announce nothing.
  const auto poolManager = context ? context->getRealization<IPoolManager>() : nullptr;
  const auto bus = context ? context->getRealization<IQorEventBus>() : nullptr;
  _service = DefaultFSMFactory::create(bus, poolManager);
  handleModuleInitialization();
}

void FSMModule::destroy() {
  BaseModule::destroy();
  // Machines already made hold the bus themselves, so they do not need the factory.
  _service.reset();
}

}  // namespace pelloria
