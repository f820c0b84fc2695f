/*
 * Runs a panel's life from build to closing. initialize() stores the name, data and size, makes
 * the state machine, loads the assets and creates the transitions; assetsLoaded() opens and
 * positions the panel. close() starts the hide transition, whose finished event leads through
 * onHideFinished() to doSceneHiding(), which announces the close on the panel.
 */
#include "core/panels/Panel.h"

#include <stdexcept>

#include "core/DebugTrace.h"
#include "core/app/IApplicationContext.h"
#include "core/fsm/IFSM.h"
#include "core/fsm/IFSMFactory.h"
#include "core/panels/BasePanelFSMConfiguration.h"
#include "core/panels/BasePanelTransition.h"
#include "core/panels/PanelManager.h"
#include "core/panels/PanelTransitionEvent.h"

namespace pelloria {

Panel::Panel(const std::shared_ptr<IApplicationContext>& context) : _context(context) {}

Panel::~Panel() = default;

int Panel::layer() const { return PanelManager::PANEL; }

void Panel::initialize(const std::string& name, std::any data, int width, int height) {
  if (_initialized) return;
  // Set before the build, so isInitialized() is already true inside loadAssets() and a nested call
  // returns at once.
  _initialized = true;
  setName(name);
  _data = std::move(data);
  _width = width;
  _height = height;
  const auto owner = context();
  _fsmFactory = owner ? owner->getRealization<IFSMFactory>() : nullptr;
  // An expired context ends here as well as a missing factory; the manager then takes the panel
  // off its open list.
  if (!_fsmFactory) throw std::logic_error("panel " + name + ": the context serves no state-machine factory");
  _fsm = _fsmFactory->createFSM("fsm.panel." + name, *createFSMConfiguration());
  loadAssets();
  _showTransition = createShowTransition();
  _hideTransition = createHideTransition();
}

void Panel::updateSizeInternal(int width, int height) {
  _width = width;
  _height = height;
  updatePosition(width, height);
}

std::shared_ptr<IFSMConfiguration> Panel::createFSMConfiguration() {
  return std::make_shared<BasePanelFSMConfiguration>();
}

void Panel::loadAssets() { assetsLoaded(); }

void Panel::assetsLoaded() {
  open();
  updatePosition(_width, _height);
  // initialize() creates the transitions only after loadAssets() returns, so a panel that reports
  // its assets at once is opened and positioned but stops here.
  if (!_showTransition) return;
  _onShowFinished = platform::makeListener([this](platform::Event&) { onShowFinished(); }, weak_from_this());
  _showTransition->addEventListener(PanelTransitionEvent::PANEL_SHOW_TRANSITION_FINISHED, _onShowFinished);
  _showTransition->start();
}

void Panel::close() {
  // Until initialize() has created the transitions, a request to close does nothing.
  if (!_hideTransition) return;
  _onHideFinished = platform::makeListener([this](platform::Event&) { onHideFinished(); }, weak_from_this());
  _hideTransition->addEventListener(PanelTransitionEvent::PANEL_HIDE_TRANSITION_FINISHED, _onHideFinished);
  // The default transition finishes inside this call, so the panel may already be detached and
  // disposed when it returns.
  _hideTransition->start();
}

std::shared_ptr<IPanelTransition> Panel::createShowTransition() {
  return std::make_shared<BasePanelTransition>(
      std::make_shared<PanelTransitionEvent>(PanelTransitionEvent::PANEL_SHOW_TRANSITION_FINISHED), this);
}

std::shared_ptr<IPanelTransition> Panel::createHideTransition() {
  return std::make_shared<BasePanelTransition>(
      std::make_shared<PanelTransitionEvent>(PanelTransitionEvent::PANEL_HIDE_TRANSITION_FINISHED), this);
}

void Panel::onShowFinished() {
  _showTransition->removeEventListener(PanelTransitionEvent::PANEL_SHOW_TRANSITION_FINISHED, _onShowFinished);
  doSceneShowing();
}

void Panel::onHideFinished() {
  _hideTransition->removeEventListener(PanelTransitionEvent::PANEL_HIDE_TRANSITION_FINISHED, _onHideFinished);
  doSceneHiding();
}

void Panel::doSceneShowing() { DebugTrace::write("--Show scene " + name()); }

void Panel::doSceneHiding() {
  DebugTrace::write("--Hide scene " + name());
  if (!_initialized) return;
  // Cleared before the event goes out, so that a listener sees the panel as closed and a second
  // hiding sends nothing.
  _initialized = false;
  PanelEvent closed(PanelEvent::CLOSE, name());
  dispatchEvent(closed);
}

}  // namespace pelloria
