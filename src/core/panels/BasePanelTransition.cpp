/*
 * Completes a transition in the same call that starts it, with no animation.
 */
#include "core/panels/BasePanelTransition.h"

#include "core/panels/PanelTransitionEvent.h"

namespace pelloria {

BasePanelTransition::BasePanelTransition(std::shared_ptr<PanelTransitionEvent> event, Panel* panel)
    : _panel(panel), _event(std::move(event)) {}

void BasePanelTransition::start() { onComplete(); }

void BasePanelTransition::onComplete() {
  // With a null event the end passes silently and no listener hears of it.
  if (_event) dispatchEvent(*_event);
}

}  // namespace pelloria
