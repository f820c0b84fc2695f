#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/fsm/IFSM.h"

namespace pelloria {

class FSMEvent;
class IPoolManager;
class IQorEventBus;
class ITransition;

// The machine: announces every change on the bus, under its topic when it has one (empty: none),
// taking its events from the pool manager when there is one.
class DefaultFSM : public IFSM, public std::enable_shared_from_this<DefaultFSM> {
 public:
  DefaultFSM(std::string name, std::shared_ptr<IQorEventBus> bus, std::shared_ptr<IPoolManager> poolManager,
             std::string topic = {});

  void initialaize(const IFSMConfiguration& configuration) override;
  const std::string& getName() const override { return _name; }
  std::shared_ptr<IState> getCurrentState() const override { return _currentState; }
  std::shared_ptr<IState> goToState(const std::string& name) override;
  std::shared_ptr<IState> getStateByName(const std::string& name) const override;

  void dispose();

 private:
  static std::string transitionKey(const std::string& from, const std::string& to);
  void announce(const char* type, const std::shared_ptr<IState>& from, const std::shared_ptr<IState>& to);
  std::shared_ptr<FSMEvent> takeEvent(const char* type);

  std::string _name;
  std::shared_ptr<IState> _currentState;
  std::shared_ptr<IState> _initialState;
  std::map<std::string, std::shared_ptr<IState>, std::less<>> _states;
  std::map<std::string, std::shared_ptr<ITransition>, std::less<>> _transitions;
  std::shared_ptr<IQorEventBus> _bus;
  std::shared_ptr<IPoolManager> _poolManager;
  std::string _topic;
};

}  // namespace pelloria
