/*
 * Checks a configuration before a machine is built from it, throwing at the first fault. The state
 * checks run before the transition checks, which rely on a list of at least two non-null states.
 * DefaultFSM::initialaize calls validate first, and its map keyed by state name needs the unique
 * names enforced here.
 */
#include "core/fsm/BaseFSMConfiguration.h"

#include <algorithm>
#include <typeinfo>

#include "core/fsm/ITransition.h"
#include "core/fsm/State.h"
#include "core/fsm/exceptions/StateNotFoundError.h"
#include "core/fsm/exceptions/WrongStateError.h"
#include "platform/events/TypeName.h"

namespace pelloria {

namespace {

std::string textForm(const IState& state) { return "[object " + platform::TypeName::unqualified(typeid(state)) + "]"; }

}  // namespace

void BaseFSMConfiguration::validate() const {
  if (_states.size() < 2) throw fsm::StateNotFoundError("You need to add at least 2 states");
  validateStates();
  if (_transitions.empty()) throw fsm::WrongStateError("You need to add at least one transition");
  for (const auto& transition : _transitions) validateTransition(transition.get());
}

// An entry is never paired with itself, so a lone entry would go unchecked; the size test in
// validate rules that out.
void BaseFSMConfiguration::validateStates() const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    for (std::size_t j = 0; j < _states.size(); ++j) {
      if (i == j) continue;
      // A null pointer casts to null, so this refuses an empty entry as well as an IState not
      // derived from State.
      if (!dynamic_cast<const State*>(_states[i].get()) || !dynamic_cast<const State*>(_states[j].get()))
        throw fsm::WrongStateError("State can't be null!");
      if (_states[i]->name() == _states[j]->name())
        throw fsm::WrongStateError("Duplication of state " + _states[i]->name());
    }
}

// Compares pointers, not names: another object bearing a listed state's name is still unknown.
bool BaseFSMConfiguration::isListed(const std::shared_ptr<IState>& state) const {
  return std::find(_states.begin(), _states.end(), state) != _states.end();
}

void BaseFSMConfiguration::validateTransition(const ITransition* transition) const {
  const auto from = transition ? transition->from() : nullptr;
  const auto to = transition ? transition->to() : nullptr;
  if (!from || !to) throw fsm::WrongStateError("Transition can't contain null as states");
  const bool fromListed = isListed(from);
  if (fromListed && isListed(to)) return;
  // With both ends unlisted only 'from' is named. back() is valid because validate has already
  // required two states.
  throw fsm::WrongStateError("Transition from " + from->name() + " state to " + to->name() +
                             " state contains unknown " + (fromListed ? "'to'" : "'from'") +
                             textForm(*_states.back()));
}

}  // namespace pelloria
