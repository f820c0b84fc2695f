#include "panels/LevelSelectPanel.h"

#include "constants/AnalyticsTags.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ModuleParameters.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/MusicManager.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"

namespace pelloria {

void LevelSelectPanel::loadAssets() {
  BaseGamePanel::loadAssets();
  if (!_gameContext) return;
  buildElements();
  resizeStageHandler();
  _gameContext->musicManager()->onLevelSelectPanelOpened();
}

void LevelSelectPanel::buildElements() {
  _gameContext->analyticsManager()->pageView(AnalyticsTags::PAGE_LEVEL_SELECT_PANEL);
  auto background = platform::Image::create(_gameContext->textureManager()->getTextureInAtlas("gameBackground"));
  background->setWidth(ScreenProperties::ORIGINAL_DIMENSIONS.x);
  background->setHeight(ScreenProperties::ORIGINAL_DIMENSIONS.y);
  _layers[0]->addChild(background);
  const auto context = this->context();
  const auto runtime = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
  if (!runtime) return;
  _runtime = runtime;
  _onKeyDown = platform::makeListener([this](platform::Event& event) { onKeyDown(event); }, weak_from_this());
  runtime->events().addEventListener(platform::IRuntime::KEY_DOWN, _onKeyDown);
}

void LevelSelectPanel::onKeyDown(platform::Event& event) {
  const auto* key = std::any_cast<platform::KeyData>(&event.data());
  if (!key || !key->isBack()) return;
  event.preventDefault();
  // Sent last: the director may replace this screen inside the dispatch.
  GameFlowEvent back(GameFlowEvent::BACK_BUTTON_PRESSED);
  _gameContext->eventBus()->dispatchDisplayEvent(back);
}

void LevelSelectPanel::destroy() {
  if (const auto runtime = _runtime.lock()) runtime->events().removeEventListener(platform::IRuntime::KEY_DOWN, _onKeyDown);
  BaseGamePanel::destroy();
}

}  // namespace pelloria
