/*
 * Lays the levels out on pages side by side and turns them by arrow, pip or swipe. The three ways
 * meet in setCurrentPage(), whose tweens end in onPageSet(); that lets taps through again, updates
 * the pips and announces the page. onTouch() carries the drag from event to event, and its flag
 * also holds back the taps of buttons. A tap arrives from a button over the bus and leaves as the
 * grid's own event, while a timer pulses the highest accessible level.
 */
#include "ui/LevelButtonsContainer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/Logger.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "events/GameMessagingEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "ui/BonusLevelButton.h"
#include "ui/LevelButton.h"
#include "ui/LevelsPagePips.h"

namespace pelloria {

namespace {

constexpr float PAGE_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double PAGE_TURN_SECONDS = 0.4;
constexpr float BONUS_MARGIN = 64;
constexpr float BONUS_GAP = 30;
constexpr float BONUS_FIRST_ROW_BELOW_LAST_BUTTON = 136;
constexpr float PIPS_Y = 680;
constexpr float ARROW_INSET = 36;

}  // namespace

float LevelButtonsContainer::buttonSize() {
  // The width between the side gaps is split into columns, and each button gives up one gap but
  // gets 2 pixels back. A column of 100 with a gap of 10 makes a button of 92, and the next one
  // starts 102 further on.
  return (PAGE_WIDTH - 2 * GAP_SIDES) / BUTTONS_PER_ROW - BUTTON_GAP_X + 2;
}

// The same sum as for the regular buttons, with the bonus block's own margin and gap.
float LevelButtonsContainer::bonusButtonSize() { return (PAGE_WIDTH - 2 * BONUS_MARGIN) / BONUS_PER_ROW - BONUS_GAP + 2; }

void LevelButtonsContainer::initialize(const CommonManagers& managers, std::weak_ptr<platform::IRuntime> runtime) {
  _eventBus = managers.eventBus();
  _dataManager = managers.dataManager();
  _soundManager = managers.soundManager();
  _playerData = _dataManager->playerData();
  _runtime = std::move(runtime);
  // The pages come first: they recount the highest accessible level, and the bonus block hangs
  // under their last button.
  buildPages(managers);
  if (_playerData->isHardModeZoneUnlocked(0)) buildBonusBlock(managers);
  // After the highest accessible level is final, which the hats depend on.
  for (const auto& button : _levelButtons) button->maybeAddHardModeIcon();
  buildArrows(managers);
  buildPips(managers);
  // Runs after the hats were added, since a button without one ignores it.
  updateButtonsHardModeVisuals();
  _isTouchDragging = false;
  const int highest = _playerData->highestLevelAccessible();
  // With 20 buttons to a page, level 20 gives page 0 and level 21 page 1. It comes after the
  // layers, arrows and pips because it moves or updates them all.
  setCurrentPage((highest - 1) / BUTTONS_PER_PAGE, false);
  // Without a runtime there is no timer and only the pulse is missing; _pulseTimer then tells
  // dispose() that nothing is to be cleared.
  if (const auto clock = _runtime.lock())
    _pulseTimer = clock->setInterval(PULSE_INTERVAL_MS, [this] { pulse(); }, weak_from_this());
  _onLevelButtonClicked = platform::makeListener([this](platform::Event& event) { onLevelButtonClicked(event); },
                                                 weak_from_this());
  _eventBus->addDisplayEventListener(GameEvent::LEVEL_BUTTON_CLICKED, _onLevelButtonClicked);
}

// The highest accessible level is counted again from the records the buttons show.
void LevelButtonsContainer::buildPages(const CommonManagers& managers) {
  managers.dataManager()->recountHighestLevelAccessible();
  const auto& records = managers.dataManager()->levelsData()->levels();
  // Levels count from 1 and index the records directly, so entry 0 is not shown and the size is
  // reduced by one. An empty list gives -1, and the loop does not run.
  const int levels = std::min<int>(GameProperties::NUM_LEVELS, static_cast<int>(records.size()) - 1);
  const float size = buttonSize();
  const float spacing = size + BUTTON_GAP_X;
  for (int level = 1; level <= levels; ++level) {
    // With 5 buttons to a row and 20 to a page, level 8 has position 7, which is column 2 of row
    // 1, both counted from 0. Level 21 has position 0 again and opens a new layer.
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
  }
}

// On the last page under its regular buttons: a backdrop, the title and three bonus levels a
// row. One bonus level per zone: a further one is logged and left off.
void LevelButtonsContainer::buildBonusBlock(const CommonManagers& managers) {
  if (_levelButtons.empty()) return;
  const auto& page = _levelButtonsLayers.back();
  // y() is the centre of the last regular button, not its top, so the 136 pixels count from there.
  const float rowTop = _levelButtons.back()->y() + BONUS_FIRST_ROW_BELOW_LAST_BUTTON;
  const auto& textures = *managers.textureManager();
  auto backdrop = platform::Image::create(textures.getTextureInAtlas("genericPopupBack"));
  backdrop->setWidth(400);
  backdrop->setHeight(330);
  backdrop->setX((PAGE_WIDTH - 400) / 2);
  backdrop->setY(rowTop - 76);
  page->addChild(backdrop);
  auto title = widget::label(600, 60, "Bonus Levels!", FontTypes::GOLD, 46, "center", "bottom");
  title->setX((PAGE_WIDTH - 600) / 2);
  title->setY(rowTop - 3 - 60);
  page->addChild(title);
  const auto& bonus = managers.dataManager()->levelsData()->bonusLevels();
  const float size = bonusButtonSize();
  const float spacing = size + BONUS_GAP;
  std::set<int> zones;
  // Starts at 1 like the regular levels.
  for (std::size_t b = 1; b < bonus.size(); ++b) {
    // insert() tells whether the zone was new, so the first bonus level of a zone is the one that
    // stays.
    if (!zones.insert(bonus[b]->zoneIndex()).second) {
      Logger::log("second bonus level of zone", bonus[b]->zoneIndex(), "left off the grid:", b);
      continue;
    }
    // Counted from the buttons made, not from the record's index, so a level left off leaves no
    // hole in the rows.
    const int slot = static_cast<int>(_bonusLevelButtons.size());
    auto button = BonusLevelButton::create();
    button->initialize(managers, bonus[b], 70 + (slot % BONUS_PER_ROW) * spacing,
                       rowTop + (slot / BONUS_PER_ROW) * (spacing + 2), size, size);
    page->addChild(button);
    _bonusLevelButtons.push_back(button);
  }
}

// Children of the grid itself, so they stay while the pages move.
void LevelButtonsContainer::buildArrows(const CommonManagers& managers) {
  const auto& textures = *managers.textureManager();
  const float middle = ScreenProperties::ORIGINAL_DIMENSIONS.y / 2;
  _leftArrow = widget::centredButton(textures, "arrowButtonL_up", "arrowButtonL_down");
  _rightArrow = widget::centredButton(textures, "arrowButtonR_up", "arrowButtonR_down");
  // If either arrow cannot be made, neither is shown, and the pages still turn by swipe and pip.
  if (!_leftArrow || !_rightArrow) return;
  _leftArrow->setX(ARROW_INSET);
  _rightArrow->setX(PAGE_WIDTH - ARROW_INSET);
  const std::weak_ptr<const void> owner = weak_from_this();
  _onLeftArrow = platform::makeListener([this](platform::Event&) { onArrow(-1); }, owner);
  _onRightArrow = platform::makeListener([this](platform::Event&) { onArrow(+1); }, owner);
  // The pairs copy the arrows but point at the listener members, which dispose() later uses to
  // take the same listeners off.
  for (const auto& [arrow, listener] : {std::pair{_leftArrow, &_onLeftArrow}, std::pair{_rightArrow, &_onRightArrow}}) {
    arrow->setY(middle);
    addChild(arrow);
    arrow->addEventListener(platform::Event::TRIGGERED, *listener);
  }
}

void LevelButtonsContainer::onArrow(int step) {
  if (_soundManager) _soundManager->playSound("ButtonClick");
  // Needs no range check: setCurrentPage() clamps the index and hides the arrow that would lead
  // past an end.
  setCurrentPage(_currentPageIndex + step);
}

void LevelButtonsContainer::buildPips(const CommonManagers& managers) {
  _pips = LevelsPagePips::create();
  _pips->initialize(managers.textureManager(), pageCount(), _currentPageIndex, _playerData->isHardModeZoneUnlocked(0));
  _pips->setX(PAGE_WIDTH / 2);
  _pips->setY(PIPS_Y);
  addChild(_pips);
  _onPip = platform::makeListener(
      [this](platform::Event& event) {
        // The pointer form of any_cast gives null for data of another type, so such an event is
        // ignored.
        if (const auto* pip = std::any_cast<LevelsPagePips::Activation>(&event.data())) setCurrentPage(pip->index);
      },
      weak_from_this());
  _pips->addEventListener(LevelsPagePips::PIP_ACTIVATE_EVENT_TYPE, _onPip);
}

void LevelButtonsContainer::updateButtonsHardModeVisuals() {
  // The hats stay on their buttons and are only shown or hidden, so this can run again whenever
  // the mode changes.
  const bool shown = _dataManager->isHardModeEnabled();
  for (const auto& button : _levelButtons) button->updateHardModeVisuals(shown);
}

// Slides each page to its place around the chosen one: with page 1 of three current, they go to
// minus one width, 0 and plus one width. An index outside the range is clamped to the nearest
// page.
void LevelButtonsContainer::setCurrentPage(int page, bool animated) {
  if (_levelButtonsLayers.empty()) return;
  _currentPageIndex = std::clamp(page, 0, pageCount() - 1);
  auto& tweens = platform::TweenEngine::shared();
  for (int k = 0; k < pageCount(); ++k) {
    const auto& layer = _levelButtonsLayers[k];
    // A turn may be asked for while another still runs; without this, two tweens would write the
    // same x.
    tweens.killTweensOf(layer.get());
    // No level can be tapped on a moving page; onPageSet() gives the touch back.
    layer->setTouchable(false);
    platform::TweenVars vars{.properties = {{"x", (k - _currentPageIndex) * PAGE_WIDTH}},
                             .ease = platform::Easing::backOut};
    // All the tweens of a turn last equally long, so the completion hangs on one of them and
    // onPageSet() is not called once per page.
    const bool last = k == pageCount() - 1;
    if (last) {
      vars.owner = weak_from_this();
      vars.onComplete = [this] { onPageSet(); };
    }
    // A change without animation takes the same path with a tween of zero seconds.
    auto tween = tweens.to(layer, animated ? PAGE_TURN_SECONDS : 0, std::move(vars));
    if (last) _lastPageTween = std::move(tween);
  }
  if (_leftArrow) _leftArrow->setVisible(_currentPageIndex > 0);
  if (_rightArrow) _rightArrow->setVisible(_currentPageIndex < pageCount() - 1);
}

// Stage pixels in, design pixels out: the finger's way is divided by the content scale, and
// past either end the pages follow at 0.4 of it.
void LevelButtonsContainer::onTouch(const platform::TouchEvent& event, const platform::DisplayObject* reference) {
  if (_levelButtonsLayers.empty()) return;
  // _ptouchX holds the latest position and _pptouchX the one before it; both start where the
  // finger went down.
  if (const auto* began = event.getTouch(reference, platform::TouchPhase::Began))
    _touchDownX = _ptouchX = _pptouchX = began->globalX();
  if (const auto* moved = event.getTouch(reference, platform::TouchPhase::Moved)) {
    const float x = moved->globalX();
    // Small movements stay a tap. Past DRAG_START the origin is moved to the finger, so the pages
    // start from offset 0 and do not jump by the distance already covered.
    if (!_isTouchDragging && std::abs(_touchDownX - x) > DRAG_START) {
      _isTouchDragging = true;
      _touchDownX = x;
      // A page turn still running would pull against the finger; the end of the drag starts a new
      // one.
      for (const auto& layer : _levelButtonsLayers) platform::TweenEngine::shared().killTweensOf(layer.get());
    } else if (_isTouchDragging) {
      // At a content scale of 2, a finger 60 stage pixels to the right moves the pages by 30, and
      // on the first page, with nothing further left, by only 12.
      float offset = static_cast<float>((x - _touchDownX) / ScreenProperties::ContentScaleFactor);
      if ((_currentPageIndex == 0 && offset > 0) || (_currentPageIndex == pageCount() - 1 && offset < 0))
        offset *= END_RESISTANCE;
      placePages(offset);
    }
    _pptouchX = _ptouchX;
    _ptouchX = x;
  }
  const auto* ended = event.getTouch(reference, platform::TouchPhase::Ended);
  // A touch that never became a drag changes nothing here; it is left to the button as a tap.
  if (!ended || !_isTouchDragging) return;
  const float x = ended->globalX();
  // Measured from the position before the latest, because a finger is often lifted exactly where
  // its last move ended. Moves to 300 and 260 with a lift at 260 give -40, where the latest
  // position would give 0.
  const float flick = x - _pptouchX;
  int target = _currentPageIndex;
  // A long way or a quick last stretch turns the page, by one at most. Moving right leads to the
  // earlier page. Both limits are in stage pixels, unlike the offset of the pages.
  if (x - _touchDownX > SWIPE_TURN || flick > FLICK_TURN) target = std::max(0, _currentPageIndex - 1);
  else if (x - _touchDownX < -SWIPE_TURN || flick < -FLICK_TURN) target = std::min(pageCount() - 1, _currentPageIndex + 1);
  // Called even when the page stays the same, since it slides the dragged pages back into place.
  setCurrentPage(target);
  _isTouchDragging = false;
}

void LevelButtonsContainer::placePages(float offset) {
  // Sets x directly, without a tween, so the pages stay under the finger. The offset is in design
  // pixels.
  for (int k = 0; k < pageCount(); ++k) _levelButtonsLayers[k]->setX(offset + (k - _currentPageIndex) * PAGE_WIDTH);
}

void LevelButtonsContainer::onPageSet() {
  for (const auto& layer : _levelButtonsLayers) layer->setTouchable(true);
  // The pips follow once the pages have settled, not while they slide.
  if (_pips) _pips->setCurrentPage(_currentPageIndex);
  GameMessagingEvent finished(GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING);
  _eventBus->dispatchDisplayEvent(finished);
}

// The button reports its tap before the screen's touch handler ends a drag, so a swipe that
// ends over a button is still a drag here.
void LevelButtonsContainer::onLevelButtonClicked(platform::Event& event) {
  if (_isTouchDragging) return;
  const auto* choice = std::any_cast<GameEvent::LevelChoice>(&event.data());
  // An event without a level record is dropped before anything is announced.
  if (!choice || !choice->levelData) return;
  // The bus gets a bare notice first; the choice itself follows as an event of the grid.
  GameMessagingEvent selected(GameMessagingEvent::LEVEL_SELECTED);
  _eventBus->dispatchDisplayEvent(selected);
  // Sent last: the screen may be replaced inside the dispatch.
  GameEvent chosen(GameEvent::LEVEL_SELECTED, *choice);
  dispatchEvent(chosen);
}

std::vector<std::shared_ptr<platform::DisplayObject>>
LevelButtonsContainer::messaging_getEarlyLevelSelectButtonsInArray() const {
  // The smaller of 12 and the size keeps the end inside the list when there are fewer levels.
  const auto end = _levelButtons.begin() + std::min<std::size_t>(12, _levelButtons.size());
  return {_levelButtons.begin(), end};
}

std::vector<std::shared_ptr<platform::DisplayObject>>
LevelButtonsContainer::messaging_getFirstBonusLevelButtonInArray() const {
  if (_bonusLevelButtons.empty()) return {};
  return {_bonusLevelButtons.front()};
}

// Looks only at the first page and passes over levels 1 and 2. If all from level 3 up to the last
// but one have their hat, the page's last button is the answer, whether it has its own or not.
// Without a full first page the result is empty.
std::vector<std::shared_ptr<platform::DisplayObject>>
LevelButtonsContainer::messaging_getEarliestHatlessButtonInArray() const {
  if (_levelButtons.size() < BUTTONS_PER_PAGE) return {};
  for (int level = 3; level < BUTTONS_PER_PAGE; ++level)
    if (!_levelButtons[level - 1]->levelData()->didCompleteHardMode()) return {_levelButtons[level - 1]};
  return {_levelButtons[BUTTONS_PER_PAGE - 1]};
}

void LevelButtonsContainer::pulse() {
  // Asked afresh at each tick, so the pulse moves on when a new level opens. Level 3 is button 2;
  // a level outside the grid pulses nothing.
  const int highest = _playerData->highestLevelAccessible();
  if (highest >= 1 && highest <= static_cast<int>(_levelButtons.size())) _levelButtons[highest - 1]->oscillate();
}

void LevelButtonsContainer::dispose() {
  // The sources of calls are stopped first, the timer and the bus listener among them, so that
  // they do not reach a grid half taken apart. The children follow, and the services they were
  // built from go last.
  _lastPageTween.reset();
  if (const auto clock = _runtime.lock(); clock && _pulseTimer) clock->clearTimer(_pulseTimer);
  _pulseTimer = 0;
  if (_eventBus) _eventBus->removeDisplayEventListener(GameEvent::LEVEL_BUTTON_CLICKED, _onLevelButtonClicked);
  _eventBus.reset();
  for (const auto& [arrow, listener] : {std::pair{_leftArrow, &_onLeftArrow}, std::pair{_rightArrow, &_onRightArrow}})
    if (arrow) {
      arrow->removeEventListener(platform::Event::TRIGGERED, *listener);
      arrow->removeFromParent(true);
    }
  _leftArrow.reset();
  _rightArrow.reset();
  // The exchange empties the member before the loop, so code run by destroy() finds no buttons
  // there that are already gone.
  for (const auto& button : std::exchange(_levelButtons, {})) button->destroy();
  for (const auto& button : std::exchange(_bonusLevelButtons, {})) button->destroy();
  for (const auto& layer : std::exchange(_levelButtonsLayers, {})) {
    // The engine is shared and may still be moving the layer, so its tweens end before it is
    // removed.
    platform::TweenEngine::shared().killTweensOf(layer.get());
    layer->removeFromParent(true);
  }
  if (_pips) {
    _pips->removeEventListener(LevelsPagePips::PIP_ACTIVATE_EVENT_TYPE, _onPip);
    std::exchange(_pips, nullptr)->removeFromParent(true);
  }
  _playerData.reset();
  _dataManager.reset();
  _soundManager.reset();
  Sprite::dispose();
}

}  // namespace pelloria
