#include "ui/LevelButtonsContainer.h"

#include <algorithm>

#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "events/GameMessagingEvent.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "ui/LevelButton.h"

namespace pelloria {

namespace {

constexpr float PAGE_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double PAGE_TURN_SECONDS = 0.4;

}  // namespace

float LevelButtonsContainer::buttonSize() {
  return (PAGE_WIDTH - 2 * GAP_SIDES) / BUTTONS_PER_ROW - BUTTON_GAP_X + 2;
}

void LevelButtonsContainer::initialize(const CommonManagers& managers, std::weak_ptr<platform::IRuntime> runtime) {
  _eventBus = managers.eventBus();
  _playerData = managers.dataManager()->playerData();
  _runtime = std::move(runtime);
  buildPages(managers);
  const int highest = _playerData->highestLevelAccessible();
  setCurrentPage((highest - 1) / BUTTONS_PER_PAGE, false);
  if (const auto clock = _runtime.lock())
    _pulseTimer = clock->setInterval(PULSE_INTERVAL_MS, [this] { pulse(); }, weak_from_this());
  _onLevelButtonClicked = platform::makeListener([this](platform::Event& event) { onLevelButtonClicked(event); },
                                                 weak_from_this());
  _eventBus->addDisplayEventListener(GameEvent::LEVEL_BUTTON_CLICKED, _onLevelButtonClicked);
}

// The highest accessible level is the last playable one, or one past the last level once
// that is won, whatever it held before.
void LevelButtonsContainer::buildPages(const CommonManagers& managers) {
  const auto& records = managers.dataManager()->levelsData()->levels();
  const int levels = std::min<int>(GameProperties::NUM_LEVELS, static_cast<int>(records.size()) - 1);
  const float size = buttonSize();
  const float spacing = size + BUTTON_GAP_X;
  for (int level = 1; level <= levels; ++level) {
    const int position = (level - 1) % BUTTONS_PER_PAGE;
    if (position == 0) {
      _levelButtonsLayers.push_back(Sprite::create());
      addChild(_levelButtonsLayers.back());
    }
    auto button = LevelButton::create();
    button->initialize(managers, records[level], GAP_SIDES + (position % BUTTONS_PER_ROW) * spacing,
                       GAP_TOP + (position / BUTTONS_PER_ROW) * (size + BUTTON_GAP_Y), size, size);
    _levelButtonsLayers.back()->addChild(button);
    _levelButtons.push_back(button);
    if (button->isPlayableLevel()) _playerData->setHighestLevelAccessible(level);
  }
  if (levels == GameProperties::NUM_LEVELS && records[levels]->didCompleteLevel())
    _playerData->setHighestLevelAccessible(levels + 1);
}

void LevelButtonsContainer::setCurrentPage(int page, bool animated) {
  if (_levelButtonsLayers.empty()) return;
  _currentPageIndex = std::clamp(page, 0, pageCount() - 1);
  auto& tweens = platform::TweenEngine::shared();
  for (int k = 0; k < pageCount(); ++k) {
    const auto& layer = _levelButtonsLayers[k];
    tweens.killTweensOf(layer.get());
    layer->setTouchable(false);
    platform::TweenVars vars{.properties = {{"x", (k - _currentPageIndex) * PAGE_WIDTH}},
                             .ease = platform::Easing::backOut};
    const bool last = k == pageCount() - 1;
    if (last) {
      vars.owner = weak_from_this();
      vars.onComplete = [this] { onPageSet(); };
    }
    auto tween = tweens.to(layer, animated ? PAGE_TURN_SECONDS : 0, std::move(vars));
    if (last) _lastPageTween = std::move(tween);
  }
}

void LevelButtonsContainer::onPageSet() {
  for (const auto& layer : _levelButtonsLayers) layer->setTouchable(true);
  GameMessagingEvent finished(GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING);
  _eventBus->dispatchDisplayEvent(finished);
}

void LevelButtonsContainer::onLevelButtonClicked(platform::Event& event) {
  const auto* choice = std::any_cast<GameEvent::LevelChoice>(&event.data());
  if (!choice || !choice->levelData) return;
  GameMessagingEvent selected(GameMessagingEvent::LEVEL_SELECTED);
  _eventBus->dispatchDisplayEvent(selected);
  // Sent last: the screen may be replaced inside the dispatch.
  GameEvent chosen(GameEvent::LEVEL_SELECTED, *choice);
  dispatchEvent(chosen);
}

std::vector<std::shared_ptr<platform::DisplayObject>>
LevelButtonsContainer::messaging_getEarlyLevelSelectButtonsInArray() const {
  const auto end = _levelButtons.begin() + std::min<std::size_t>(12, _levelButtons.size());
  return {_levelButtons.begin(), end};
}

std::vector<std::shared_ptr<platform::DisplayObject>>
LevelButtonsContainer::messaging_getFirstBonusLevelButtonInArray() const {
  return {};
}

std::vector<std::shared_ptr<platform::DisplayObject>>
LevelButtonsContainer::messaging_getEarliestHatlessButtonInArray() const {
  if (_levelButtons.size() < BUTTONS_PER_PAGE) return {};
  for (int level = 3; level < BUTTONS_PER_PAGE; ++level)
    if (!_levelButtons[level - 1]->levelData()->didCompleteHardMode()) return {_levelButtons[level - 1]};
  return {_levelButtons[BUTTONS_PER_PAGE - 1]};
}

void LevelButtonsContainer::pulse() {
  const int highest = _playerData->highestLevelAccessible();
  if (highest >= 1 && highest <= static_cast<int>(_levelButtons.size())) _levelButtons[highest - 1]->oscillate();
}

void LevelButtonsContainer::dispose() {
  _lastPageTween.reset();
  if (const auto clock = _runtime.lock(); clock && _pulseTimer) clock->clearTimer(_pulseTimer);
  _pulseTimer = 0;
  if (_eventBus) _eventBus->removeDisplayEventListener(GameEvent::LEVEL_BUTTON_CLICKED, _onLevelButtonClicked);
  _eventBus.reset();
  for (const auto& button : std::exchange(_levelButtons, {})) button->destroy();
  for (const auto& layer : std::exchange(_levelButtonsLayers, {})) {
    platform::TweenEngine::shared().killTweensOf(layer.get());
    layer->removeFromParent(true);
  }
  _playerData.reset();
  Sprite::dispose();
}

}  // namespace pelloria
