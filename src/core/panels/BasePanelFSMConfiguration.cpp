/*
 * Builds the five panel states and joins them into a single ring, all from the constructor.
 */
#include "core/panels/BasePanelFSMConfiguration.h"

#include "core/fsm/Transition.h"
#include "core/panels/PanelState.h"

namespace pelloria {

BasePanelFSMConfiguration::BasePanelFSMConfiguration() { initialize(); }

void BasePanelFSMConfiguration::initialize() {
  const auto shown = std::make_shared<PanelState>(PanelState::STATE_SHOWN);
  const auto hided = std::make_shared<PanelState>(PanelState::STATE_HIDED);
  const auto toHide = std::make_shared<PanelState>(PanelState::STATE_TRANSITION_TO_HIDE);
  const auto toShow = std::make_shared<PanelState>(PanelState::STATE_TRANSITION_TO_SHOW);
  const auto loading = std::make_shared<PanelState>(PanelState::STATE_LOADING_ASSETS);
  for (const auto& state : {shown, hided, toHide, toShow, loading}) addState(state);
  // Each state has exactly one way out: loading reaches shown only through toShow, and shown gets
  // back to hided only through toHide. Loading has no edge straight to hided, so the graph knows
  // no abandoned load.
  addTransition(std::make_shared<Transition>(hided, loading));
  addTransition(std::make_shared<Transition>(loading, toShow));
  addTransition(std::make_shared<Transition>(toShow, shown));
  addTransition(std::make_shared<Transition>(shown, toHide));
  addTransition(std::make_shared<Transition>(toHide, hided));
  setInitialState(hided);
}

}  // namespace pelloria
