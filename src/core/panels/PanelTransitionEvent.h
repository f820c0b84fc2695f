#pragma once

#include "core/panels/PanelEvent.h"

namespace pelloria {

// Sent by a panel's transition on itself when it has finished.
class PanelTransitionEvent : public PanelEvent {
 public:
  static constexpr const char* PANEL_SHOW_TRANSITION_FINISHED = "event.panel.showTransitionFinished";
  static constexpr const char* PANEL_HIDE_TRANSITION_FINISHED = "event.panel.hideTransitionFinished";

  using PanelEvent::PanelEvent;
};

}  // namespace pelloria
