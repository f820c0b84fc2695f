/*
 * Gives a panel's state machine its state names and adds no behaviour to State. The constants are
 * plain C strings, so compare their text, not their pointers.
 */
#pragma once

#include "core/fsm/State.h"

namespace pelloria {

// The states of a panel's machine.
class PanelState : public State {
 public:
  static constexpr const char* STATE_HIDED = "state.panel.hided";
  static constexpr const char* STATE_LOADING_ASSETS = "state.panel.loadingAssets";
  static constexpr const char* STATE_TRANSITION_TO_SHOW = "state.panel.transitionToShow";
  static constexpr const char* STATE_SHOWN = "state.panel.shown";
  static constexpr const char* STATE_TRANSITION_TO_HIDE = "state.panel.transitionToHide";

  using State::State;
};

}  // namespace pelloria
