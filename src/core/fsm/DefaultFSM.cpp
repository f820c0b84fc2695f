/*
 * Runs a state machine over two maps filled from a configuration: states by name, and transitions
 * by a key built from both names. A move needs its key in the second map, and goToState wraps it
 * in two announcements on the bus. initialaize has to run first, on a machine already held by a
 * shared_ptr, since the states are given shared_from_this().
 */
#include "core/fsm/DefaultFSM.h"

#include "core/DebugTrace.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/fsm/FSMEvent.h"
#include "core/fsm/IFSMConfiguration.h"
#include "core/fsm/IState.h"
#include "core/fsm/ITransition.h"
#include "core/fsm/exceptions/StateNotFoundError.h"
#include "core/fsm/exceptions/WrongStateError.h"
#include "core/poolmanager/IPoolManager.h"
#include "platform/events/TypeName.h"

namespace pelloria {

DefaultFSM::DefaultFSM(std::string name, std::shared_ptr<IQorEventBus> bus, std::shared_ptr<IPoolManager> poolManager,
                       std::string topic)
    : _name(std::move(name)), _bus(std::move(bus)), _poolManager(std::move(poolManager)), _topic(std::move(topic)) {
  if (!_poolManager) DebugTrace::write("---- Info. FSM doesn't use PoolManager ----");
}

// Direction counts: "from Idle to Run" does not permit the way back, which needs "from Run to
// Idle".
std::string DefaultFSM::transitionKey(const std::string& from, const std::string& to) {
  return "from " + from + " to " + to;
}

void DefaultFSM::initialaize(const IFSMConfiguration& configuration) {
  configuration.validate();
  // A machine with no state to stand in could not answer getCurrentState or move at all.
  if (!configuration.getInitialState())
    throw fsm::StateNotFoundError("Initial state didn't set in FSM(" + _name + ")");
  for (const auto& state : configuration.getStates()) {
    _states[state->name()] = state;
    state->setFsm(shared_from_this());
  }
  // Two transitions between the same states share a key, so the later one replaces the earlier.
  for (const auto& transition : configuration.getTransitions())
    _transitions[transitionKey(transition->from()->name(), transition->to()->name())] = transition;
  _initialState = _currentState = configuration.getInitialState();
  // This first entry is not announced on the bus.
  _currentState->enter();
}

std::shared_ptr<IState> DefaultFSM::getStateByName(const std::string& name) const {
  const auto found = _states.find(name);
  return found == _states.end() ? nullptr : found->second;
}

std::shared_ptr<IState> DefaultFSM::goToState(const std::string& name) {
  const auto keepAlive = weak_from_this().lock();  // a listener may drop the machine
  const auto target = getStateByName(name);
  // Before initialaize the map is empty, so this throws before the null current state is used.
  if (!target) throw fsm::StateNotFoundError("State " + name + " didn't registred in FSM(" + _name + ")");
  const auto left = _currentState;
  if (!_transitions.contains(transitionKey(left->name(), target->name())))
    throw fsm::WrongStateError("Wrong transition from state " + left->name() + " to state " + target->name() +
                               " in FSM(" + _name + ")");
  // Listeners of the first event still find the old current state; those of the second find the
  // new one, before its enter() has run.
  announce(FSMEvent::BEFORE_STATE_CHANGE, left, target);
  left->exit();
  _currentState = target;
  announce(FSMEvent::AFTER_STATE_CHANGE, left, target);
  target->enter();
  return target;
}

// Falls back to a fresh event when there is no pool manager, or when it hands back nothing or
// another type.
std::shared_ptr<FSMEvent> DefaultFSM::takeEvent(const char* type) {
  if (_poolManager) {
    const auto pooled = _poolManager->getObject(platform::TypeName::qualified<FSMEvent>(), type);
    if (auto event = std::dynamic_pointer_cast<FSMEvent>(pooled)) return event;
  }
  return std::make_shared<FSMEvent>(type);
}

void DefaultFSM::announce(const char* type, const std::shared_ptr<IState>& from, const std::shared_ptr<IState>& to) {
  if (!_bus) return;
  auto event = takeEvent(type);
  event->fromState = from;
  event->toState = to;
  event->fsmName = _name;
  _bus->dispatchEvent(event, _topic);
}

// The maps and the current state stay, so a later goToState still moves, but unannounced because
// the bus is gone.
void DefaultFSM::dispose() {
  for (const auto& [name, state] : _states) state->dispose();
  _bus.reset();
  _poolManager.reset();
  _topic.clear();
}

}  // namespace pelloria
