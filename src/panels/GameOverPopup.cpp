/*
 * Builds the end-of-level popup once, in its won or lost form, and leads from it to the next
 * screen. buildElements() reads the result from the data manager, lays out the panel and sends the
 * achievement events while it builds; appear() then fades the finished panel in after a delay. A
 * button press goes through leave(), which lets a single press pass and runs the chosen action
 * either after the fade-out or after an ad. Each action ends in send(), whose event makes the
 * director change the screen. _levelEnd gathers the data for the achievement events, so it must be
 * filled before each of them is sent.
 */
#include "panels/GameOverPopup.h"

#include <algorithm>
#include <cmath>

#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ads/IAdMediator.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/panels/PanelData.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "engine/effects/HatFountainEffect.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

constexpr float PANEL_WIDTH = 0.8f * ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr float WIN_HEIGHT = 300;
constexpr float LOSS_HEIGHT = 180;
constexpr float PANEL_X = 5;  // the panel stands a little right of centre
constexpr float HEADER_HEIGHT = 120;
constexpr float BUTTON_GAP = 10;
constexpr double WIN_APPEAR_DELAY = 1.1;
constexpr double LOSS_APPEAR_DELAY = 0.6;
// Taken off both sides, so the header's box is 16 narrower than the panel.
constexpr float HEADER_MARGIN = 8;  // the header's box stays this far inside the panel's sides
constexpr float HEADER_SIZE = 46;
constexpr float NARRATOR_SIZE = 28;
// Taken off the panel's width as a whole; the centred text box ends up 15 inside each side.
constexpr float NARRATOR_BOX_INSET = 30;

// The last level of each zone: the entries of the zone table less one.
bool isLastOfZone(int level) {
  // An entry is the first level of the next zone, so the level before it closes a zone: were 21 in
  // the table, level 20 would match.
  const auto& zones = GameProperties::LEVEL_ZONES;
  return std::any_of(zones.begin(), zones.end(), [level](int next) { return level == next - 1; });
}

}  // namespace

void GameOverPopup::buildElements() {
  BasePopup::buildElements();
  _dataManager = _gameContext->dataManager();
  _eventBus = _gameContext->eventBus();
  // Read once here and kept, because the layout, the header and the delay in appear() must all
  // agree on the same result.
  _won = _dataManager->areAllGoalsFulfilled();
  const float height = _won ? WIN_HEIGHT : LOSS_HEIGHT;
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), PANEL_WIDTH, height);
  _back->setX(PANEL_X);
  // Narrower than the design width, so that the longest header stays inside the panel.
  const float headerWidth = PANEL_WIDTH - 2 * HEADER_MARGIN;
  _header = QorTextField::create(headerWidth, HEADER_HEIGHT, headerText(_won), FontTypes::GOLD, HEADER_SIZE);
  // Lets the longer headers shrink to fit the fixed box rather than be cut off.
  _header->setAutoScale(true);
  _header->setVAlign("bottom");
  _header->setAlpha(0.9f);
  _header->setTouchable(false);
  _header->setX(PANEL_X - headerWidth / 2);
  // The text sits at the bottom of its box, so the box's lower edge sets the line. On a win the
  // box starts at -150 + 18 - 120 = -252 and ends at -132, 18 below the panel's top edge. On a
  // loss it starts at -90 + 18 - 120 + 48 = -144 and ends at -24, 66 below the top edge.
  _header->setY(-height / 2 + 18 - HEADER_HEIGHT + (_won ? 0 : 48));
  _popupContainer->addChild(_header);
  _nextButton = addButton("resumeButton_up", "resumeButton_down");
  _menuButton = addButton("menuButton_up", "menuButton_down");
  _menuButton->setScale(0.7f);
  _replayButton = addButton("replayButton_up", "replayButton_down");
  // The pointer form of any_cast gives null for absent data or another type, so a popup opened
  // without level parameters still builds and its events go out with params unset. This has to
  // come before buildWin() and the loss event, which both send _levelEnd.
  const auto* opening = std::any_cast<PanelData>(&data());
  const auto* params = opening ? std::any_cast<LevelAndBoardParams>(&opening->data) : nullptr;
  if (params) _levelEnd.params = *params;
  if (_won) {
    // Must run before buildWin(): it sets _hidesNext, which buildHatMode() reads to decide whether
    // the next level's hat is visible.
    placeWinButtons(height);
    buildWin(height);
  } else {
    placeLossButtons();
    sendAchievement(AchievementEvent::ON_LOSE_LEVEL);
  }
  // The listeners capture a bare this, so they are tied to the popup's lifetime through this weak
  // pointer. It would still be empty in the constructor, which is why they can't be made there.
  const std::weak_ptr<const void> owner = weak_from_this();
  _onNext = platform::makeListener([this](platform::Event&) { leave([this] { goToNextLevel(); }); }, owner);
  _onReplay = platform::makeListener([this](platform::Event&) { leave([this] { replayLevel(); }); }, owner);
  _onMenu = platform::makeListener([this](platform::Event&) { leave([this] { returnToMenu(); }); }, owner);
  _nextButton->addEventListener(platform::Event::TRIGGERED, _onNext);
  _replayButton->addEventListener(platform::Event::TRIGGERED, _onReplay);
  _menuButton->addEventListener(platform::Event::TRIGGERED, _onMenu);
  resizeStageHandler();
}

std::string GameOverPopup::headerText(bool won) const {
  // A loss depends on the lives system alone. On a win hard mode is tested first, so a bonus level
  // won in hard mode reads "Hat Earned!" and not the bonus header.
  if (!won) return _dataManager->playerData()->isLivesSystemActive() ? HEADER_LOST_A_LIFE : HEADER_TRY_AGAIN;
  if (_dataManager->isHardMode()) return HEADER_HAT_EARNED;
  return _dataManager->isBonusLevel() ? HEADER_BONUS_COMPLETE : HEADER_LEVEL_COMPLETE;
}

// Next at the panel's bottom right with menu left of it; menu alone in the middle after the
// last level of a zone or a bonus level.
void GameOverPopup::placeWinButtons(float panelHeight) {
  _replayButton->setVisible(false);
  // With a win panel 300 high the line is at 150 - 18 = 132, just above the panel's bottom edge at
  // 150.
  const float lineY = panelHeight / 2 - 18;
  _nextButton->setX(PANEL_X + PANEL_WIDTH / 2 - 24 - _nextButton->width() / 2);
  _nextButton->setY(lineY);
  _menuButton->setY(lineY);
  const int level = _dataManager->currentLevel();
  // There is no following level to offer here. goToNextLevel() adds one to the level without a
  // check of its own, so hiding the button is what keeps it from being reached.
  if (_dataManager->isBonusLevel() || isLastOfZone(level)) {
    _nextButton->setVisible(false);
    _hidesNext = true;
    _menuButton->setX(PANEL_X);
    return;
  }
  // Works from the centres of the buttons: half of next, the gap and half of menu, which leaves 10
  // between their edges. Next must be placed first, as its x is read here.
  _menuButton->setX(_nextButton->x() - _nextButton->width() / 2 - BUTTON_GAP - _menuButton->width() / 2);
}

void GameOverPopup::buildWin(float panelHeight) {
  if (_dataManager->isHardMode()) buildHatMode(panelHeight);
  _narratorLine = chooseNarratorLine(_dataManager->currentLevel());
  buildNarrator(panelHeight);
  // Has to precede the first event below, so that the rules for quoted lines see the tag. An empty
  // tag leaves endQuote as it was.
  if (_narratorLine.tag[0] != '\0') _levelEnd.endQuote = _narratorLine.tag;
  sendAchievement(AchievementEvent::ON_COMPLETE_LEVEL);
  const auto record = _dataManager->currentLevelData();
  // Without a record for the current level the general completion event has still gone out; just
  // the first-time steps are skipped.
  if (!record) return;
  // The two first-time checks are independent, so one win can pass both and send the first-time
  // event twice. The second event then differs from the first by its hard-mode flag, provided
  // there are level parameters.
  if (record->isFirstTimeCompletingLevel()) {
    record->gainAchievementForCompletingLevel();
    sendAchievement(AchievementEvent::ON_COMPLETE_LEVEL_FIRST_TIME);
  }
  if (record->isFirstTimeCompletingHardMode()) {
    // Set before the event is made, since sendAchievement() builds it from _levelEnd as it stands
    // at that moment.
    if (_levelEnd.params) _levelEnd.params->isHardMode = true;
    record->gainAchievementForCompletingLevel();
    sendAchievement(AchievementEvent::ON_COMPLETE_LEVEL_FIRST_TIME);
  }
}

GameOverNarratorLines::Entry GameOverPopup::chooseNarratorLine(int level) {
  if (level == 3 || level == 10) return GameOverNarratorLines::undoTip();
  if (level == 5 || level == 12) return GameOverNarratorLines::dragOffTip();
  RandomSource& random = narratorRandom ? *narratorRandom : RandomSource::standard();
  const auto& lines = GameOverNarratorLines::lines();
  // Maps a draw from 0 up to 1 to a row: 0.5 * 69 = 34.5 gives row 34. A draw of exactly 1 would
  // give 69, one past the end, and the clamp below turns that into 68, the last row.
  const auto index = static_cast<std::size_t>(std::floor(random.next() * GameOverNarratorLines::NUM_LINES));
  return lines[std::min(index, lines.size() - 1)];
}

// The pose at the panel's bottom left, the text above the panel's centre.
void GameOverPopup::buildNarrator(float panelHeight) {
  const auto& textures = *_gameContext->textureManager();
  _narratorPose = platform::Image::create(textures.getTextureInAtlas(_narratorLine.pose));
  // Puts the pivot at the picture's centre, so that the scale and the position below both apply to
  // its middle. The size is read before the scale is set.
  _narratorPose->setPivotX(_narratorPose->width() / 2);
  _narratorPose->setPivotY(_narratorPose->height() / 2);
  _narratorPose->setScale(0.78f);
  _narratorPose->setX(PANEL_X - PANEL_WIDTH / 2 + 57);
  _narratorPose->setY(panelHeight / 2 - 60);
  _narratorPose->setTouchable(false);
  _popupContainer->addChild(_narratorPose);
  const float width = PANEL_WIDTH - NARRATOR_BOX_INSET;
  _narratorText = QorTextField::create(width, panelHeight, _narratorLine.text, FontTypes::WITH_SHADOW, NARRATOR_SIZE);
  _narratorText->setTouchable(false);
  _narratorText->setX(PANEL_X - width / 2);
  // The box is as high as the panel and starts 55 above its top edge, so its middle lies 55 above
  // the panel's centre. On a win it runs from -205 to 95.
  _narratorText->setY(-panelHeight / 2 - 55);
  _popupContainer->addChild(_narratorText);
}

// The fountain beneath the panel; the next level's hat below it, unless there is no next level.
void GameOverPopup::buildHatMode(float panelHeight) {
  const GridObject::Services services{&platform::TweenEngine::shared(), &RandomSource::standard(), _dataManager,
                                      _gameContext->textureManager(), _gameContext->soundManager()};
  _hatFountain = HatFountainEffect::create(services);
  _hatFountain->initialize();
  // Index 0 puts the fountain behind whatever the popup layer already holds, so the hats fly
  // behind the panel.
  _layers[POPUP_LAYER]->addChildAt(_hatFountain, 0);
  _hatStatus = platform::Sprite::create();
  _hatStatus->setTouchable(false);
  _hatStatus->setX(PANEL_X + 110);
  _hatStatus->setY(panelHeight / 2 + 70);
  _popupContainer->addChild(_hatStatus);
  _hatStatus->setVisible(!_hidesNext);
  const int level = _dataManager->currentLevel();
  // The returns below leave _hatStatus in place but empty. On the last level of a zone it is
  // filled as usual and merely hidden. The index level + 1 must be below the list's size, so with
  // 10 records level 8 is the last that can show a hat.
  const auto& levels = _dataManager->levelsData()->levels();
  // Records are kept by level number.
  if (level >= GameProperties::NUM_LEVELS || _dataManager->isBonusLevel() || level < 1 ||
      level + 1 >= static_cast<int>(levels.size()))
    return;
  auto label = QorTextField::create(120, 60, "Next\nLevel:", FontTypes::WITH_SHADOW_SMALL, 20);
  label->setHAlign("right");
  label->setAlpha(0.8f);
  // The box is 120 wide and its text is aligned right, so the words end at 0 and the hat starts 8
  // further on.
  label->setX(-120);
  label->setY(-30);
  _hatStatus->addChild(label);
  const bool earned = levels[level + 1]->didCompleteHardMode();
  auto hat = platform::Image::create(
      _gameContext->textureManager()->getTextureInAtlas(earned ? "hatIcon" : "hatIconEmpty"));
  // Brings the hat to a width of 50 whatever the texture's size: one 100 wide is scaled by 0.5.
  const float scale = 50 / hat->width();
  hat->setScale(scale);
  hat->setX(8);
  hat->setY(-hat->height() / 2);
  _hatStatus->addChild(hat);
}

void GameOverPopup::sendAchievement(const char* type) {
  AchievementEvent event(type, _levelEnd);
  _eventBus->dispatchDisplayEvent(event);
}

void GameOverPopup::updateLogic(double stepMs) {
  BasePopup::updateLogic(stepMs);
  // The fountain exists after a hard-mode win alone, and it moves just as far as it is stepped
  // from here.
  if (_hatFountain) _hatFountain->update(stepMs);
}

// Replay starts on the panel's centre line, menu ends left of it.
void GameOverPopup::placeLossButtons() {
  _nextButton->setVisible(false);
  // Replay takes the place of the hidden next button and its size too. The size is set first
  // because the positions below are worked out from it.
  _replayButton->setWidth(_nextButton->width());
  _replayButton->setHeight(_nextButton->height());
  _replayButton->setX(PANEL_X + _replayButton->width() / 2);
  _replayButton->setY(-30 + _replayButton->height() / 2);
  _menuButton->setX(PANEL_X - BUTTON_GAP - _menuButton->width() / 2);
  _menuButton->setY(-10 + _menuButton->height() / 2);
}

// Nothing of it shows during the delay; the sound plays at once.
void GameOverPopup::appear() {
  if (_soundManager) _soundManager->playSound("sfx_popup_appear");
  const double delay = _won ? WIN_APPEAR_DELAY : LOSS_APPEAR_DELAY;
  auto& tweens = platform::TweenEngine::shared();
  // Both start values are set at once because the tweens don't begin until the delay is over;
  // without them the panel would stand there in full during the wait. After a win the panel is
  // complete at 1.1 + 0.3 = 1.4 seconds, the scrim at 1.5.
  _scrim->setAlpha(0);
  tweens.to(_scrim, 0.4, {.properties = {{"alpha", 0.8}}, .delay = delay, .overwrite = platform::Overwrite::All});
  _popupContainer->setAlpha(0);
  _popupContainer->setScaleX(0.4f);
  tweens.to(_popupContainer, 0.3,
            {.properties = {{"alpha", 1}, {"scaleX", 1}}, .delay = delay, .ease = platform::Easing::backOut,
             .overwrite = platform::Overwrite::All});
}

// One press leads on: a second one while the panel fades would run a second action.
void GameOverPopup::leave(std::function<void()> action) {
  if (_leaving) return;
  // Never set back: once a press is accepted, this popup takes no other.
  _leaving = true;
  if (_soundManager) _soundManager->playSound("ButtonClick");
  const auto& ads = _gameContext->adMediator();
  if (!ads || !ads->checkInterstitialAdAvailability()) {
    disappearWithCallback(std::move(action));
    return;
  }
  // No action is passed, so the fade ends without one and the ad request below carries it instead.
  // Passing it to both would change the screen twice.
  disappearWithCallback(nullptr);
  // The ad flow runs the action once the ad is over; by then this popup may be gone.
  std::weak_ptr<const void> owner = weak_from_this();
  GameFlowEvent request(GameFlowEvent::ATTEMPT_TO_PLAY_AD, false,
                        GameFlowEvent::AdRequest{ads->interstitialAd(), [owner, action = std::move(action)] {
                                                   // Holding the locked pointer keeps the popup alive
                                                   // while the action runs, which matters because the
                                                   // action uses a bare this and its event can make the
                                                   // director drop the popup.
                                                   if (const auto alive = owner.lock()) action();
                                                 }});
  _eventBus->dispatchDisplayEvent(request);
}

void GameOverPopup::disappearWithCallback(std::function<void()> action) {
  auto& tweens = platform::TweenEngine::shared();
  tweens.to(_popupContainer, 0.3,
            {.properties = {{"alpha", 0}, {"scaleX", 0.4}}, .ease = platform::Easing::backIn,
             .overwrite = platform::Overwrite::All});
  // The action waits 0.5 seconds: 0.3 for the fade and 0.2 more with the loading text in view. The
  // weak pointer ties the call to the popup's lifetime.
  if (action) tweens.delayedCall(0.3 + 0.2, std::move(action), weak_from_this());
  if (_loadingText) return;
  _loadingText = QorTextField::create(400, 100, LOADING, FontTypes::PLAIN, 40);
  _loadingText->setAlpha(0.8f);
  _loadingText->setTouchable(false);
  _loadingText->setX((ScreenProperties::ORIGINAL_DIMENSIONS.x - 400) / 2);
  _loadingText->setY((ScreenProperties::ORIGINAL_DIMENSIONS.y - 100) / 2);
  // Placed at the back of the layer, so the fading panel uncovers it.
  _layers[POPUP_LAYER]->addChildAt(_loadingText, 0);
}

void GameOverPopup::goToNextLevel() {
  // Must come before send(): the new game panel is opened inside that dispatch and the level has
  // to be right by then.
  _dataManager->setCurrentLevel(_dataManager->currentLevel() + 1);
  send(GameFlowEvent::OPEN_GAME_PANEL);
}

void GameOverPopup::replayLevel() {
  // The number of lives is looked at when the action runs, not when the popup is built, so a life
  // gained or lost in between counts.
  send(_dataManager->playerData()->getNumLivesLeft() > 0 ? GameFlowEvent::OPEN_GAME_PANEL
                                                        : GameFlowEvent::OPEN_GET_LIVES_POPUP);
}

void GameOverPopup::returnToMenu() { send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL); }

// Sent last: the director replaces the screen and this popup inside the dispatch.
void GameOverPopup::send(const char* type) {
  GameFlowEvent event(type);
  _eventBus->dispatchDisplayEvent(event);
}

void GameOverPopup::destroy() {
  // The null checks let this run on a popup whose elements were never built. The fountain is
  // stopped and dropped first, so a later updateLogic() finds none to step, and the base class is
  // torn down last.
  if (_hatFountain) _hatFountain->destroy();
  _hatFountain.reset();
  if (_nextButton) _nextButton->removeEventListener(platform::Event::TRIGGERED, _onNext);
  if (_replayButton) _replayButton->removeEventListener(platform::Event::TRIGGERED, _onReplay);
  if (_menuButton) _menuButton->removeEventListener(platform::Event::TRIGGERED, _onMenu);
  _eventBus.reset();
  _dataManager.reset();
  BasePopup::destroy();
}

}  // namespace pelloria
