#pragma once

#include <memory>
#include <vector>

namespace pelloria {

class IState;
class ITransition;

// The states, transitions and initial state a machine is built from.
class IFSMConfiguration {
 public:
  virtual ~IFSMConfiguration() = default;
  virtual const std::vector<std::shared_ptr<IState>>& getStates() const = 0;
  virtual const std::vector<std::shared_ptr<ITransition>>& getTransitions() const = 0;
  virtual std::shared_ptr<IState> getInitialState() const = 0;
  // Throws fsm::WrongStateError or fsm::StateNotFoundError for the first fault found.
  virtual void validate() const = 0;
};

}  // namespace pelloria
