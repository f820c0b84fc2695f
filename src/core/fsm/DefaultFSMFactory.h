#pragma once

#include <memory>

#include "core/fsm/IFSMFactory.h"
#include "core/poolmanager/IObjectFactory.h"

namespace pelloria {

class IPoolManager;
class IQorEventBus;

// The machines' factory, and the maker of their pooled change events.
class DefaultFSMFactory : public IFSMFactory, public IObjectFactory, public std::enable_shared_from_this<DefaultFSMFactory> {
 public:
  static constexpr int EVENT_POOL_CAPACITY = 20;
  static constexpr int EVENT_POOL_INCREMENT = 2;

  // Registers the two event pools when there is a pool manager.
  static std::shared_ptr<DefaultFSMFactory> create(std::shared_ptr<IQorEventBus> bus,
                                                   const std::shared_ptr<IPoolManager>& poolManager);

  std::shared_ptr<IFSM> createFSM(const std::string& name, const IFSMConfiguration& configuration,
                                  const std::string& topic = {}) override;
  std::shared_ptr<IPoolable> createObject(const std::string& type, const std::optional<std::string>& info) override;

 private:
  DefaultFSMFactory(std::shared_ptr<IQorEventBus> bus, const std::shared_ptr<IPoolManager>& poolManager);

  std::shared_ptr<IQorEventBus> _bus;
  // Observed: the pools hold this factory, so owning the pool manager would make a cycle.
  std::weak_ptr<IPoolManager> _poolManager;
};

}  // namespace pelloria
