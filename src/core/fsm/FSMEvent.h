#pragma once

#include <memory>
#include <string>

#include "core/poolmanager/IPoolable.h"
#include "platform/events/Event.h"

namespace pelloria {

class IState;

// A state machine's change, announced before and after it happens on the bus's native channel.
// Pooled by its type.
class FSMEvent : public platform::Event, public IPoolable {
 public:
  static constexpr const char* BEFORE_STATE_CHANGE = "fsm.beforeStateChange";
  static constexpr const char* AFTER_STATE_CHANGE = "fsm.afterStateChange";

  explicit FSMEvent(std::string type) : Event(std::move(type)) {}

  std::shared_ptr<IState> fromState;
  std::shared_ptr<IState> toState;
  std::string fsmName;

  std::optional<std::string> getObjectInfo() const override { return type(); }
  void onReturnToPool() override;
  void onGetFromPool() override {}
};

}  // namespace pelloria
