#pragma once

#include <memory>
#include <string>

namespace pelloria {

class IFSMConfiguration;
class IState;

// A named finite state machine: always in exactly one state, moving only along its transitions.
class IFSM {
 public:
  virtual ~IFSM() = default;
  // Validates the configuration (its errors propagate) and enters the initial state.
  virtual void initialaize(const IFSMConfiguration& configuration) = 0;
  virtual const std::string& getName() const = 0;
  virtual std::shared_ptr<IState> getCurrentState() const = 0;
  // Throws fsm::StateNotFoundError or fsm::WrongStateError, changing nothing.
  virtual std::shared_ptr<IState> goToState(const std::string& name) = 0;
  virtual std::shared_ptr<IState> getStateByName(const std::string& name) const = 0;
};

}  // namespace pelloria
