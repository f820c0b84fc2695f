/*
 * Opens panels by registered name and keeps them in _open in opening order. open() either queues a
 * waiting dialog or goes to openNow(), which builds the panel, adds it to a layer and announces
 * it. Closing is driven by events: closePanel() listens for the panel's own close event and starts
 * its hiding, and onPanelClosed() then detaches, announces and disposes it and lets checkDialogs()
 * open the next waiting dialog. Loops that may call out to panels walk copies, because those calls
 * can change _open. Panels opened before a size is set are built with 0 x 0.
 */
#include "core/panels/PanelManager.h"

#include <algorithm>

#include "core/ErrorLog.h"
#include "core/Logger.h"
#include "core/panels/Dialog.h"
#include "core/panels/PanelEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"

namespace pelloria {

PanelManager::PanelManager(const std::shared_ptr<IApplicationContext>& context) : _context(context) {
  for (auto& layer : _layers) layer = platform::Sprite::create();
}

PanelManager::~PanelManager() = default;

void PanelManager::registerFactory(const std::string& name, PanelFactory factory, bool isDialog) {
  if (_registry.contains(name)) {
    ErrorLog::add("panel " + name + " has already been registered");
    return;
  }
  _registry.emplace(name, Registration{std::move(factory), isDialog});
}

void PanelManager::setDisplayContainer(const std::shared_ptr<platform::DisplayObjectContainer>& container, int width,
                                       int height) {
  _container = container;
  _width = width;
  _height = height;
  if (!_container) return;
  // The container must already be on the stage, or no key listener is added and dialogs hear no
  // keys.
  if (auto* stage = _container->stage()) {
    _onKeyUp = platform::makeListener([this](platform::Event& event) { onKeyUp(event); }, weak_from_this());
    stage->addEventListener(platform::IRuntime::KEY_UP, _onKeyUp);
  }
  for (const auto& layer : _layers) _container->addChild(layer);
}

std::shared_ptr<platform::DisplayObjectContainer> PanelManager::layer(int number) const {
  if (number < BACKGROUND || number > TOP) return nullptr;
  // Layer numbers start at 1: BACKGROUND is index 0 and TOP, 6, is index 5, while 0 and 7 give
  // null.
  return _layers[static_cast<std::size_t>(number - 1)];
}

std::shared_ptr<IPanel> PanelManager::open(const std::string& name, std::any data, bool reopenIfExists, int layer,
                                           bool waitForDialogs, int timeOut) {
  // Closing comes before queueing: onPanelClosed() drops the waiting requests of the closed name,
  // and would otherwise drop the new one too.
  if (!reopenIfExists) closeByName(name, true);
  const auto registration = _registry.find(name);
  if (registration == _registry.end()) {
    ErrorLog::add("panel not found");
    return nullptr;
  }
  if (registration->second.isDialog && waitForDialogs) {
    _dialogQueue.push_back({name, std::move(data), reopenIfExists, layer, timeOut, timeOut});
    checkDialogs();
    return nullptr;
  }
  return openNow(name, std::move(data), reopenIfExists, layer);
}

std::shared_ptr<IPanel> PanelManager::openNow(const std::string& name, std::any data, bool reopenIfExists,
                                              int layer) {
  if (!reopenIfExists) closeByName(name, true);
  // The lookup cannot miss: open() has checked the name, and registrations are never removed.
  const auto panel = _registry.at(name).factory(_context.lock());
  _open.push_back(panel);
  try {
    panel->initialize(name, std::move(data), _width, _height);
  } catch (...) {
    // Looked up afresh, since the failed build may itself have opened or closed panels and shifted
    // the list.
    if (const auto entry = findOpen(panel.get()); entry != _open.end()) _open.erase(entry);
    throw;
  }
  layerFor(*panel, layer)->addChild(panel);
  PanelEvent opened(PanelEvent::OPEN, name);
  dispatchEvent(opened);
  return panel;
}

std::shared_ptr<platform::DisplayObjectContainer> PanelManager::layerFor(const Panel& panel, int number) const {
  if (number == -1) return this->layer(panel.layer());
  // A number outside 1 to 6, such as 7, is logged and falls back to the panel's own layer instead
  // of failing.
  if (auto container = this->layer(number)) return container;
  Logger::log("panel " + panel.panelName() + ": there is no layer " + std::to_string(number) +
              ", it opens in its own layer " + std::to_string(panel.layer()));
  return this->layer(panel.layer());
}

void PanelManager::close(const std::shared_ptr<IPanel>& panel) {
  // Panel has two bases, so the pointers are compared as IPanel. A null or unlisted panel matches
  // nothing and is ignored.
  const auto entry = std::find_if(_open.begin(), _open.end(),
                                  [&](const auto& open) { return static_cast<IPanel*>(open.get()) == panel.get(); });
  if (!panel || entry == _open.end()) return;
  closePanel(*entry);
}

void PanelManager::closePanel(const std::shared_ptr<Panel>& panel) {
  const auto held = panel;  // the list may drop it while it closes
  auto& listener = _closeListeners[held.get()];
  // The listener holds a raw pointer, because the panel keeps its listeners and a shared one would
  // keep the panel alive through itself.
  listener = platform::makeListener([this, raw = held.get()](platform::Event&) { onPanelClosed(raw); },
                                    weak_from_this());
  held->addEventListener(PanelEvent::CLOSE, listener);
  held->close();
}

void PanelManager::onPanelClosed(Panel* raw) {
  const auto entry = findOpen(raw);
  // A panel already off the list is ignored, so a repeated close event changes nothing.
  if (entry == _open.end()) return;
  const auto panel = *entry;
  if (const auto listener = _closeListeners.find(raw); listener != _closeListeners.end()) {
    panel->removeEventListener(PanelEvent::CLOSE, listener->second);
    _closeListeners.erase(listener);
  }
  panel->removeFromParent();
  const std::string name = panel->panelName();
  PanelEvent closed(PanelEvent::CLOSE, name);
  dispatchEvent(closed);
  panel->dispose();
  // The handlers of the close event may have changed the list, so the first iterator can no longer
  // be used. The entry must go before checkDialogs() runs, or the closed dialog would still count
  // as open.
  if (const auto still = findOpen(raw); still != _open.end()) _open.erase(still);
  // Closing a panel also cancels the waiting requests of its name: with A, B, A queued, closing an
  // A leaves only B.
  std::erase_if(_dialogQueue, [&](const DialogRequest& request) { return request.namePanel == name; });
  checkDialogs();
}

void PanelManager::closeByName(const std::string& name, bool all) {
  for (const auto& panel : openNamed(name)) {
    closePanel(panel);
    // Without all, only the one opened first is closed.
    if (!all) return;
  }
}

void PanelManager::closeAllDialog() {
  // Dialogs that come out of the queue while this loop runs are not in the copy and stay open:
  // closing the last open one may bring up the next.
  const auto snapshot = _open;
  for (const auto& panel : snapshot)
    if (dynamic_cast<Dialog*>(panel.get())) closePanel(panel);
}

void PanelManager::bringPanelToFront(const std::string& name) {
  // Works within the panel's own layer. Taken in opening order, several panels of one name keep
  // their order, the newest ending on top; a panel still being built has no parent and is skipped.
  for (const auto& panel : openNamed(name))
    if (auto* parent = panel->parent()) parent->setChildIndex(panel, parent->numChildren() - 1);
}

void PanelManager::bringPanelToBack(const std::string& name) {
  // Each goes beneath the one before, so several panels of one name end up reversed, the newest
  // lowest.
  for (const auto& panel : openNamed(name))
    if (auto* parent = panel->parent()) parent->setChildIndex(panel, 0);
}

void PanelManager::updateSize(int width, int height) {
  _width = width;
  _height = height;
  const auto snapshot = _open;
  for (const auto& panel : snapshot) panel->updateSizeInternal(width, height);
}

std::optional<std::vector<std::shared_ptr<IPanel>>> PanelManager::getPanel(const std::string& name) const {
  const auto named = openNamed(name);
  if (named.empty()) return std::nullopt;
  return std::vector<std::shared_ptr<IPanel>>(named.begin(), named.end());
}

void PanelManager::onKeyUp(platform::Event& event) {
  const auto* key = std::any_cast<platform::KeyData>(&event.data());
  if (!key) return;
  const auto snapshot = _open;
  // From the newest dialog to the oldest. With D1 and then D2 open, Enter reaches both, D2 first,
  // but Escape stops at D2: it is closed, or, if it forbids that, D1 is still not asked.
  for (auto panel = snapshot.rbegin(); panel != snapshot.rend(); ++panel) {
    const auto dialog = std::dynamic_pointer_cast<Dialog>(*panel);
    if (!dialog) continue;
    dialog->keyDownHandler(key->keyCode);
    if (key->keyCode != platform::KeyData::ESCAPE) continue;
    if (!dialog->allowExitEsc()) return;
    PanelEvent escape(PanelEvent::CLOSE_ESC);
    dispatchEvent(escape);
    closePanel(dialog);
    return;
  }
}

void PanelManager::checkDialogs() {
  if (std::any_of(_open.begin(), _open.end(), [](const auto& panel) { return dynamic_cast<Dialog*>(panel.get()); }))
    return;
  if (_dialogQueue.empty()) return;
  auto request = std::move(_dialogQueue.front());
  // Taken off the queue before opening, so that a nested checkDialogs() cannot open the same
  // request twice. Only one is opened; the rest wait until no dialog is open again.
  _dialogQueue.pop_front();
  openNow(request.namePanel, std::move(request.data), request.reopenIfExists, request.layer);
}

std::vector<std::shared_ptr<Panel>> PanelManager::openNamed(const std::string& name) const {
  std::vector<std::shared_ptr<Panel>> named;
  for (const auto& panel : _open)
    if (panel->panelName() == name) named.push_back(panel);
  return named;
}

std::vector<std::shared_ptr<Panel>>::iterator PanelManager::findOpen(const Panel* panel) {
  return std::find_if(_open.begin(), _open.end(), [&](const auto& open) { return open.get() == panel; });
}

}  // namespace pelloria
