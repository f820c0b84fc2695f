/*
 * Gives a panel its stack of layers and carries it from loading through resizing to teardown.
 * Loading and resizing both scale the layers first and then call a hook, assetsLoaded or
 * positionElements, which can rely on them. Back-key handling is separate: it starts with
 * forwardBackKey and ends in destroy.
 */
#include "core/panels/BaseGamePanel.h"

#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "events/GameFlowEvent.h"
#include "platform/display/FrameImage.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"

namespace pelloria {

void BaseGamePanel::loadAssets() {
  // onBackKey uses this context, so loadAssets must have run before a back key can arrive.
  _gameContext = CommonManagers::instance();
  for (int index = 0; index < numLayers(); ++index) {
    auto layer = platform::Sprite::create();
    layer->setScale(static_cast<float>(index == 0 ? ScreenProperties::BackgroundScaleFactor
                                                  : ScreenProperties::ContentScaleFactor));
    addChild(layer);
    _layers.push_back(std::move(layer));
  }
  assetsLoaded();
}

void BaseGamePanel::resizeStageHandler() {
  for (std::size_t index = 0; index < _layers.size(); ++index) {
    auto& layer = *_layers[index];
    if (index == 0) {
      // The background layer, index 0, is only scaled; the content offset applies to the layers
      // above it.
      layer.setScale(static_cast<float>(ScreenProperties::BackgroundScaleFactor));
      continue;
    }
    layer.setScale(static_cast<float>(ScreenProperties::ContentScaleFactor));
    layer.setX(ScreenProperties::ContentPositionOffset.x);
    layer.setY(ScreenProperties::ContentPositionOffset.y);
  }
  positionElements();
}

void BaseGamePanel::removeAllDisplayObjects() {
  while (numChildren() > 0) {
    const auto child = getChildAt(-1);
    // Listeners go first, so the child's removal, stop and disposal no longer reach them.
    child->removeEventListeners();
    removeChild(child);
    if (const auto clip = std::dynamic_pointer_cast<platform::FrameImage>(child)) clip->stop();
    child->dispose();
  }
}

void BaseGamePanel::forwardBackKey(const std::shared_ptr<platform::IRuntime>& runtime) {
  if (!runtime) return;
  _backKeyRuntime = runtime;
  // Kept in a member because destroy needs the same listener to unregister it.
  _onBackKey = platform::makeListener([this](platform::Event& event) { onBackKey(event); }, weak_from_this());
  runtime->events().addEventListener(platform::IRuntime::KEY_DOWN, _onBackKey);
}

void BaseGamePanel::onBackKey(platform::Event& event) {
  // The pointer form of any_cast gives null for other event data instead of throwing.
  const auto* key = std::any_cast<platform::KeyData>(&event.data());
  if (!key || !key->isBack()) return;
  event.preventDefault();
  // Sent last: the director may replace this screen inside the dispatch.
  GameFlowEvent back(GameFlowEvent::BACK_BUTTON_PRESSED);
  _gameContext->eventBus()->dispatchDisplayEvent(back);
}

void BaseGamePanel::destroy() {
  // Only a weak reference to the runtime is held, so it may already be gone, and there is then
  // nothing to unregister.
  if (const auto runtime = _backKeyRuntime.lock()) runtime->events().removeEventListener(platform::IRuntime::KEY_DOWN, _onBackKey);
  removeAllDisplayObjects();
  // Drops the panel's own references too, so a later resize finds no layers to touch.
  _layers.clear();
  const auto self = sharedFromThis();  // leaving the parent may drop the last other reference
  removeFromParent();
  dispose();
}

}  // namespace pelloria
