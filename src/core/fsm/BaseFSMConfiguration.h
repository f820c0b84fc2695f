/*
 * Collects states, transitions and an initial state in the order a subclass adds them, and hands
 * the lists out by reference. Adding checks nothing: nulls and duplicates surface only in
 * validate, which DefaultFSM::initialaize runs before it reads the lists.
 */
#pragma once

#include "core/fsm/IFSMConfiguration.h"

namespace pelloria {

// A configuration filled by a subclass's constructor.
class BaseFSMConfiguration : public IFSMConfiguration {
 public:
  const std::vector<std::shared_ptr<IState>>& getStates() const override { return _states; }
  const std::vector<std::shared_ptr<ITransition>>& getTransitions() const override { return _transitions; }
  std::shared_ptr<IState> getInitialState() const override { return _initialState; }
  // Does not look at the initial state.
  void validate() const override;

 protected:
  void addState(std::shared_ptr<IState> state) { _states.push_back(std::move(state)); }
  void addTransition(std::shared_ptr<ITransition> transition) { _transitions.push_back(std::move(transition)); }
  // The last call wins. The state is not added to the list, so it also needs addState for
  // goToState to find it by name.
  void setInitialState(std::shared_ptr<IState> state) { _initialState = std::move(state); }

 private:
  void validateStates() const;
  void validateTransition(const ITransition* transition) const;
  bool isListed(const std::shared_ptr<IState>& state) const;

  std::vector<std::shared_ptr<IState>> _states;
  std::vector<std::shared_ptr<ITransition>> _transitions;
  std::shared_ptr<IState> _initialState;
};

}  // namespace pelloria
