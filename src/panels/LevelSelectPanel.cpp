#include "panels/LevelSelectPanel.h"

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ModuleParameters.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/MusicManager.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"
#include "ui/LevelButtonsContainer.h"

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
  const auto context = this->context();
  const auto runtime = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
  _runtime = runtime;
  auto background = platform::Image::create(_gameContext->textureManager()->getTextureInAtlas("gameBackground"));
  background->setWidth(ScreenProperties::ORIGINAL_DIMENSIONS.x);
  background->setHeight(ScreenProperties::ORIGINAL_DIMENSIONS.y);
  _layers[0]->addChild(background);
  auto title = QorTextField::create(ScreenProperties::ORIGINAL_DIMENSIONS.x, 60, "Level Select", FontTypes::GOLD, 42);
  title->setVAlign("top");
  title->setY(20);
  title->setTouchable(false);
  _layers[1]->addChild(title);
  const std::weak_ptr<const void> owner = weak_from_this();
  _levelButtonsContainer = LevelButtonsContainer::create();
  _levelButtonsContainer->initialize(*_gameContext, runtime);
  _layers[1]->addChild(_levelButtonsContainer);
  _onLevelSelected = platform::makeListener([this](platform::Event& event) { onLevelSelected(event); }, owner);
  _levelButtonsContainer->addEventListener(GameEvent::LEVEL_SELECTED, _onLevelSelected);
  if (!runtime) return;
  _onKeyDown = platform::makeListener([this](platform::Event& event) { onKeyDown(event); }, owner);
  runtime->events().addEventListener(platform::IRuntime::KEY_DOWN, _onKeyDown);
}

// The life is taken when the level starts, not here.
void LevelSelectPanel::onLevelSelected(platform::Event& event) {
  const auto* choice = std::any_cast<GameEvent::LevelChoice>(&event.data());
  if (!choice || !choice->levelData) return;
  DataManager& data = *_gameContext->dataManager();
  const bool hasLife = data.playerData()->getNumLivesLeft() > 0;
  if (hasLife) {
    data.setCurrentLevel(choice->levelData->levelIndex());
    data.setIsBonusLevel(choice->levelData->isBonusLevel());
  }
  // Sent last: the director replaces this screen inside the dispatch.
  GameFlowEvent next(hasLife ? GameFlowEvent::OPEN_GAME_PANEL : GameFlowEvent::OPEN_GET_LIVES_POPUP);
  _gameContext->eventBus()->dispatchDisplayEvent(next);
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
  if (_levelButtonsContainer) {
    _levelButtonsContainer->removeEventListener(GameEvent::LEVEL_SELECTED, _onLevelSelected);
    std::exchange(_levelButtonsContainer, nullptr)->removeFromParent(true);
  }
  BaseGamePanel::destroy();
}

}  // namespace pelloria
