/*
 * Builds machines wired to one bus and pool manager, and makes the events that those machines
 * announce. create registers the factory for both change events, createObject supplies new ones,
 * and DefaultFSM::takeEvent asks the pool manager for them by the same type and info.
 */
#include "core/fsm/DefaultFSMFactory.h"

#include "core/fsm/DefaultFSM.h"
#include "core/fsm/FSMEvent.h"
#include "core/poolmanager/IPoolManager.h"
#include "platform/events/TypeName.h"

namespace pelloria {

DefaultFSMFactory::DefaultFSMFactory(std::shared_ptr<IQorEventBus> bus, const std::shared_ptr<IPoolManager>& poolManager)
    : _bus(std::move(bus)), _poolManager(poolManager) {}

std::shared_ptr<DefaultFSMFactory> DefaultFSMFactory::create(std::shared_ptr<IQorEventBus> bus,
                                                             const std::shared_ptr<IPoolManager>& poolManager) {
  // Registration hands out a shared_ptr to the factory, which does not exist yet inside the
  // constructor, so it has to follow here.
  std::shared_ptr<DefaultFSMFactory> factory(new DefaultFSMFactory(std::move(bus), poolManager));
  if (poolManager)
    for (const char* type : {FSMEvent::BEFORE_STATE_CHANGE, FSMEvent::AFTER_STATE_CHANGE})
      poolManager->registerObjectPool(platform::TypeName::qualified<FSMEvent>(), type, factory, EVENT_POOL_CAPACITY,
                                      EVENT_POOL_INCREMENT);
  return factory;
}

std::shared_ptr<IFSM> DefaultFSMFactory::createFSM(const std::string& name, const IFSMConfiguration& configuration,
                                                   const std::string& topic) {
  // Once the pool manager is gone, lock() gives null and the new machine makes its own events.
  auto machine = std::make_shared<DefaultFSM>(name, _bus, _poolManager.lock(), topic);
  machine->initialaize(configuration);
  return machine;
}

std::shared_ptr<IPoolable> DefaultFSMFactory::createObject(const std::string& type,
                                                           const std::optional<std::string>& info) {
  // Matches the type and info pairs that create registers; anything else, including the right type
  // without info, gives null.
  if (type != platform::TypeName::qualified<FSMEvent>() || !info) return nullptr;
  if (*info != FSMEvent::BEFORE_STATE_CHANGE && *info != FSMEvent::AFTER_STATE_CHANGE) return nullptr;
  return std::make_shared<FSMEvent>(*info);
}

}  // namespace pelloria
