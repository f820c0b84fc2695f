/*
 * Builds the level select screen in one pass and then reacts to events. loadAssets calls
 * buildElements, which makes the level grid before the button row and the widgets, since they read
 * progress that the grid works out, and the messaging last, since its requests are answered from
 * the grid. From then on touches go to the grid, a chosen level becomes a flow event on the bus,
 * and reward events from the bus start effects on the middle layer. Listeners are kept as members
 * so that destroy can detach them before it clears the widgets their handlers use.
 */
#include "panels/LevelSelectPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ModuleParameters.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/ApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/gameservice/IAchievementManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/MusicManager.h"
#include "data/PlayerData.h"
#include "events/CoinPackPurchase.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "events/GameMessagingEvent.h"
#include "events/MessagingScrimEvent.h"
#include "panels/MuteToggle.h"
#include "panels/SignInPair.h"
#include "panels/messaging/LevelSelectMessagingHandler.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/TweenEngine.h"
#include "ui/BoughtCoinsEffect.h"
#include "ui/BoughtLivesEffect.h"
#include "ui/CoinsDisplay.h"
#include "ui/LevelButtonsContainer.h"
#include "ui/LivesDisplay.h"

namespace pelloria {

namespace {

// What the hat-mode introduction asks to lift above its scrim.
constexpr std::array LIFT_REQUESTS = {MessagingScrimEvent::EARLY_LEVEL_SELECT_BUTTONS,
                                      MessagingScrimEvent::FIRST_BONUS_LEVEL_BUTTON,
                                      MessagingScrimEvent::EARLIEST_HATLESS_LEVEL_BUTTON};
// What arrives on the bus for the widgets and the reward effects.
constexpr std::array REWARDS = {CoinPackPurchase::BUY_ITEM_CONFIRMED, GameEvent::PLAYER_JUST_EARNED_CURRENCY_FROM_OPT_IN_AD,
                                GameEvent::PLAYER_JUST_REFILLED_LIVES, GameEvent::ON_CLOSE_GET_COINS_POPUP};
// The button row along the bottom: its buttons' scale, the mute's bottom edge above the screen's
// and the buttons' distance apart in button widths.
constexpr float ROW_SCALE = 0.42f;
constexpr float ROW_BOTTOM_MARGIN = 16;
// Free space between the outer edge of the first and last button and the side of the screen.
constexpr float ROW_SIDE_MARGIN = 16;
// Measured from centre to centre, so 1.25 leaves a quarter of a button width free between
// neighbours of equal width.
constexpr float ROW_SPACING = 1.25f;
constexpr float HAT_MODE_SCALE = 0.75f;

}  // namespace

// Without a game context nothing is built and the widget members stay null, which is why pause,
// resume and destroy test them. The music manager is told last, once the screen stands complete.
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
  // Without a context the runtime is null, and it is handed on like that to the grid, the lives
  // widget and the back key.
  const auto runtime = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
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
  _gameContext->dataManager()->levelsData()->updateNumHatsEarnedInZones();  // the bonus buttons count them
  _levelButtonsContainer = LevelButtonsContainer::create();
  _levelButtonsContainer->initialize(*_gameContext, runtime);
  _layers[1]->addChild(_levelButtonsContainer);
  _onLevelSelected = platform::makeListener([this](platform::Event& event) { onLevelSelected(event); }, owner);
  _levelButtonsContainer->addEventListener(GameEvent::LEVEL_SELECTED, _onLevelSelected);
  buildButtonRow();
  buildWidgets(runtime);
  listenForRewards();
  // Every touch of the screen also reaches the grid, for its swipes.
  _onTouch = platform::makeListener(
      [this](platform::Event& event) {
        // The cast drops an event that isn't a TouchEvent. The grid is used without a test, so
        // destroy has to remove this listener before it clears _levelButtonsContainer.
        if (const auto* touches = dynamic_cast<platform::TouchEvent*>(&event))
          _levelButtonsContainer->onTouch(*touches, this);
      },
      owner);
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
  forwardBackKey(runtime);
  buildMessaging();
}

// After the grid, which derives the highest accessible level that the lives and the ad gift
// behind the coins button depend on. The lives stand in the top-right corner.
void LevelSelectPanel::buildWidgets(const std::shared_ptr<platform::IRuntime>& runtime) {
  _coinsDisplay = CoinsDisplay::create(*_gameContext, true, true);
  _coinsDisplay->setX(20);
  _coinsDisplay->setY(12);
  _layers[1]->addChild(_coinsDisplay);
  // While lives don't count, _livesDisplay stays null, so whatever uses it has to test it first,
  // as destroy does.
  if (!_gameContext->dataManager()->playerData()->isLivesSystemActive()) return;
  _livesDisplay = LivesDisplay::create();
  _livesDisplay->initialize(*_gameContext, runtime, true);
  _layers[1]->addChild(_livesDisplay);
  // Measured before the widget is moved, because its drawing needn't start at its own origin. With
  // bounds.x at -10 and a width of 100 the right edge lies at 90, so x becomes the screen width
  // less 102 and that edge ends 12 from the side. Subtracting bounds.y puts the top edge 12 down
  // in the same way.
  const auto bounds = _livesDisplay->getBounds(_layers[1].get());
  _livesDisplay->setX(ScreenProperties::ORIGINAL_DIMENSIONS.x - 12 - (bounds.x + bounds.width));
  _livesDisplay->setY(12 - bounds.y);
}

// After the grid, which derives the highest accessible level that the credits depend on.
void LevelSelectPanel::buildButtonRow() {
  // C++ leaves open which of the two buttons is made first, so either may be the later child of
  // the layer. That makes no difference, as MuteToggle shows one at a time.
  _muteToggle = std::make_unique<MuteToggle>(makeButton("muteButtonMuted_up", "muteButtonMuted_down", ROW_SCALE),
                                             makeButton("muteButton_up", "muteButton_down", ROW_SCALE),
                                             _gameContext->soundManager(), _gameContext->storageManager());
  buildHatModeSwitch();
  _signInPair = std::make_unique<SignInPair>(
      makeButton("googleGameServicesSignIn_up", "googleGameServicesSignIn_over", ROW_SCALE),
      makeButton("googleGameServicesSignOut_up", "googleGameServicesSignOut_over", ROW_SCALE),
      SignInPair::Services{_gameContext->achievementManager(), _gameContext->gameServicesProvider(),
                           _gameContext->eventBus(), _gameContext->analyticsManager(), _gameContext->soundManager()});
  _achievementsButton = makeButton("trophyButton_up", "trophyButton_over", ROW_SCALE);
  _creditsButton = makeButton("creditButton_up", "creditButton_over", ROW_SCALE);
  // Decided once, when the screen is built. The button is made and placed either way, so its spot
  // stays empty while it is hidden. The test includes the limit: with 20 in LEVEL_ZONES[0], a
  // highest level of 19 hides the button and 20 shows it.
  _creditsButton->setVisible(_gameContext->dataManager()->playerData()->highestLevelAccessible() >=
                             GameProperties::LEVEL_ZONES[0]);
  // Needs the mute, the hat-mode switch, the sign-in pair and both other buttons to exist, because
  // it uses them without a test.
  placeButtonRow();
  const std::weak_ptr<const void> owner = weak_from_this();
  _onAchievements = platform::makeListener([this](platform::Event&) { onAchievements(); }, owner);
  _onCredits = platform::makeListener([this](platform::Event&) { onCredits(); }, owner);
  _achievementsButton->addEventListener(platform::Event::TRIGGERED, _onAchievements);
  _creditsButton->addEventListener(platform::Event::TRIGGERED, _onCredits);
}

// Built in the sign-in spot but never added to the screen, so hat mode stays on.
void LevelSelectPanel::buildHatModeSwitch() {
  _hatModeOnButton = makeButton("hardModeOnButton_up", "hardModeOnButton_down", HAT_MODE_SCALE, false);
  _hatModeOffButton = makeButton("hardModeOffButton_up", "hardModeOffButton_down", HAT_MODE_SCALE, false);
  _onHatModeSwitch = platform::makeListener([this](platform::Event&) { onHatModeSwitch(); }, weak_from_this());
  _hatModeOnButton->addEventListener(platform::Event::TRIGGERED, _onHatModeSwitch);
  _hatModeOffButton->addEventListener(platform::Event::TRIGGERED, _onHatModeSwitch);
  showHatMode();
}

// With shown false the button joins no layer, so the returned pointer has to be stored to keep it.
// The scale is set here, before placeButtonRow reads the mute's size for the whole row.
std::shared_ptr<platform::Button> LevelSelectPanel::makeButton(const char* up, const char* down, float scale,
                                                               bool shown) {
  auto button = widget::centredButton(*_gameContext->textureManager(), up, down);
  button->setScale(scale);
  if (shown) _layers[1]->addChild(button);
  return button;
}

// All on the mute's centre line: the mute at the left, the sign-in spot at the right and the
// achievements and credits leftwards from it.
void LevelSelectPanel::placeButtonRow() {
  // The unmuted button's size sets the spacing for the whole row. If it is 80 by 80, the mute's
  // centre is at x 56 and the line lies 56 above the bottom, which leaves the margin of 16 at both
  // edges. The sign-in centre is then 56 from the right side, the achievements 156 and the credits
  // 256, with gaps of 20 between them.
  const auto& mute = _muteToggle->unmutedButton();
  const float width = mute->width();
  const float lineY = ScreenProperties::ORIGINAL_DIMENSIONS.y - ROW_BOTTOM_MARGIN - mute->height() / 2;
  const float signInX = ScreenProperties::ORIGINAL_DIMENSIONS.x - ROW_SIDE_MARGIN - width / 2;
  const auto place = [lineY](platform::DisplayObject& button, float x) {
    button.setX(x);
    button.setY(lineY);
  };
  place(*_muteToggle->mutedButton(), ROW_SIDE_MARGIN + width / 2);
  place(*mute, ROW_SIDE_MARGIN + width / 2);
  // These four share one spot, so whichever of them is visible takes the right end of the row.
  for (platform::DisplayObject* spot : {_signInPair->signInButton().get(), _signInPair->signOutButton().get(),
                                        _hatModeOnButton.get(), _hatModeOffButton.get()})
    place(*spot, signInX);
  place(*_achievementsButton, signInX - ROW_SPACING * width);
  place(*_creditsButton, signInX - 2 * ROW_SPACING * width);
}

void LevelSelectPanel::onAchievements() {
  _gameContext->soundManager()->playSound("ButtonClick");
  _gameContext->achievementManager()->showAchievements();
}

void LevelSelectPanel::onCredits() {
  _gameContext->soundManager()->playSound("ButtonClick");
  GameFlowEvent open(GameFlowEvent::OPEN_CREDITS_POPUP);
  _gameContext->eventBus()->dispatchDisplayEvent(open);
}

// Both buttons lead here, so the new state comes from the stored flag and not from the button
// pressed. The flag has to change first, because showHatMode reads it back.
void LevelSelectPanel::onHatModeSwitch() {
  DataManager& data = *_gameContext->dataManager();
  data.setIsHardModeEnabled(!data.isHardModeEnabled());
  _levelButtonsContainer->updateButtonsHardModeVisuals();
  showHatMode();
}

// The visible button names the current state, not what a press will do: with the mode enabled the
// on button shows, and pressing it turns the mode off.
void LevelSelectPanel::showHatMode() {
  const bool enabled = _gameContext->dataManager()->isHardModeEnabled();
  _hatModeOnButton->setVisible(enabled);
  _hatModeOffButton->setVisible(!enabled);
}

// Called after buildWidgets, because the coins effect reads the position of _coinsDisplay without
// a test. destroy walks the same REWARDS array, so a type added there is also removed, but it
// needs a branch in onReward to have any effect.
void LevelSelectPanel::listenForRewards() {
  _onReward = platform::makeListener([this](platform::Event& event) { onReward(event); }, weak_from_this());
  for (const char* type : REWARDS) _gameContext->eventBus()->addDisplayEventListener(type, _onReward);
}

// A confirmation for anything but one of the four packs plays nothing.
void LevelSelectPanel::onReward(platform::Event& event) {
  const std::string& type = event.type();
  if (type == CoinPackPurchase::BUY_ITEM_CONFIRMED) {
    // The pointer form of any_cast gives null for a missing or different payload instead of
    // throwing. That case ends as an empty id.
    const auto* outcome = std::any_cast<CoinPackPurchase::Outcome>(&event.data());
    // Reward index 0 belongs to the ad reward below, so the packs move up by one: pack index 0
    // plays effect 1 and pack index 2 plays effect 3.
    if (const auto pack = CoinPackPurchase::coinPackIndex(outcome ? outcome->id : std::nullopt)) playCoinsEffect(*pack + 1);
  } else if (type == GameEvent::PLAYER_JUST_EARNED_CURRENCY_FROM_OPT_IN_AD) {
    playCoinsEffect(0);
  } else if (type == GameEvent::PLAYER_JUST_REFILLED_LIVES) {
    playLivesEffect();
  } else if (type == GameEvent::ON_CLOSE_GET_COINS_POPUP && _coinsDisplay) {
    _coinsDisplay->maybeRemakeButton();
  }
}

// The position is taken from the coins widget when the reward arrives, plus a fixed offset. With
// the widget at 20 and 12 that gives 50 and 32.
void LevelSelectPanel::playCoinsEffect(int rewardIndex) {
  auto effect = BoughtCoinsEffect::create();
  effect->initialize(*_gameContext->textureManager(), _gameContext->soundManager(), rewardIndex,
                     _coinsDisplay->x() + 30, _coinsDisplay->y() + 20, RandomSource::standard());
  _layers[1]->addChild(effect);
}

void LevelSelectPanel::playLivesEffect() {
  auto effect = BoughtLivesEffect::create();
  effect->initialize(*_gameContext->textureManager(), RandomSource::standard());
  _layers[1]->addChild(effect);
}

// The overlay follows this screen's touches and draws in the messaging layer; it starts the
// hat-mode introduction once it is due, after the screen listens to its requests.
void LevelSelectPanel::buildMessaging() {
  // If the context is of another type, the screen works without the messaging: _messagingHandler
  // stays null and no introduction starts.
  const auto context = std::dynamic_pointer_cast<ApplicationContext>(this->context());
  if (!context) return;
  _messagingHandler = LevelSelectMessagingHandler::create(context);
  _messagingHandler->initialize(std::static_pointer_cast<platform::DisplayObjectContainer>(sharedFromThis()), _layers[2],
                                FontTypes::WITH_SHADOW);
  const std::weak_ptr<const void> owner = weak_from_this();
  _onGoToPage = platform::makeListener([this](platform::Event& event) { onGoToPage(event); }, owner);
  _onLiftButtons = platform::makeListener([this](platform::Event& event) { onLiftButtons(event); }, owner);
  _messagingHandler->addEventListener(GameMessagingEvent::LEVEL_SELECT_GO_TO_PAGE, _onGoToPage);
  for (const char* type : LIFT_REQUESTS) _messagingHandler->addEventListener(type, _onLiftButtons);
  _messagingHandler->onLevelSelectPanelOpened();
}

// A delay that is absent or not a number means none; a request still pending when the
// screen goes is cancelled.
void LevelSelectPanel::onGoToPage(platform::Event& event) {
  const auto* request = std::any_cast<GameMessagingEvent::GoToPage>(&event.data());
  if (!request) return;
  // A negative delay becomes 0 and 1.5 stays 1.5. The isfinite test matters for infinity, which
  // std::max alone would let through.
  const double delay = request->delay && std::isfinite(*request->delay) ? std::max(0.0, *request->delay) : 0.0;
  const int page = request->page;
  // The page is copied into the lambda, since the event needn't outlive this handler. The last
  // argument ties the call to this screen, which is how killDelayedCallsTo finds it in destroy.
  platform::TweenEngine::shared().delayedCall(
      delay, [this, page] { _levelButtonsContainer->setCurrentPage(page); }, weak_from_this(), this);
}

// The buttons are fetched from the grid when the request arrives, not when the screen is built. A
// type listed in LIFT_REQUESTS but without a branch here would be heard and ignored.
void LevelSelectPanel::onLiftButtons(platform::Event& event) {
  const std::string& type = event.type();
  if (type == MessagingScrimEvent::EARLY_LEVEL_SELECT_BUTTONS)
    _messagingHandler->addDisplayObjects(_levelButtonsContainer->messaging_getEarlyLevelSelectButtonsInArray(), false);
  else if (type == MessagingScrimEvent::FIRST_BONUS_LEVEL_BUTTON)
    _messagingHandler->addDisplayObjects(_levelButtonsContainer->messaging_getFirstBonusLevelButtonInArray(), false);
  else if (type == MessagingScrimEvent::EARLIEST_HATLESS_LEVEL_BUTTON)
    _messagingHandler->addDisplayObjects(_levelButtonsContainer->messaging_getEarliestHatlessButtonInArray(), true);
}

// The life is taken when the level starts, not here.
void LevelSelectPanel::onLevelSelected(platform::Event& event) {
  // A payload of another type or one without level data is dropped before anything changes, so no
  // flow event goes out.
  const auto* choice = std::any_cast<GameEvent::LevelChoice>(&event.data());
  if (!choice || !choice->levelData) return;
  DataManager& data = *_gameContext->dataManager();
  const bool hasLife = data.playerData()->getNumLivesLeft() > 0;
  // The choice is stored only when a life is left: with 1 life both values are set and the play
  // screen is asked for, with 0 the earlier level and bonus flag stay as they were. Both must be
  // set before the dispatch, since the next screen opens inside it.
  if (hasLife) {
    data.setCurrentLevel(choice->levelData->levelIndex());
    data.setIsBonusLevel(choice->levelData->isBonusLevel());
  }
  // Sent last: the director replaces this screen inside the dispatch.
  GameFlowEvent next(hasLife ? GameFlowEvent::OPEN_GAME_PANEL : GameFlowEvent::OPEN_GET_LIVES_POPUP);
  _gameContext->eventBus()->dispatchDisplayEvent(next);
}

void LevelSelectPanel::pause() {
  if (_signInPair) _signInPair->refresh();
}

// A return from the platform's sign-in view: the state is checked again for a while.
void LevelSelectPanel::resume() {
  // A sign-in pair is built only with a game context, so this test also covers the use of
  // _gameContext below.
  if (!_signInPair) return;
  _signInPair->refresh();
  _gameContext->achievementManager()->reactivate();
}

// Pending page changes go first, because their lambda uses the grid without a test and the grid is
// cleared further down. Then the listeners come off, and the base class goes last.
void LevelSelectPanel::destroy() {
  platform::TweenEngine::shared().killDelayedCallsTo(this);
  if (_muteToggle) _muteToggle->destroy();
  if (_signInPair) _signInPair->destroy();
  if (_achievementsButton) _achievementsButton->removeEventListener(platform::Event::TRIGGERED, _onAchievements);
  if (_creditsButton) _creditsButton->removeEventListener(platform::Event::TRIGGERED, _onCredits);
  if (_hatModeOnButton) _hatModeOnButton->removeEventListener(platform::Event::TRIGGERED, _onHatModeSwitch);
  if (_hatModeOffButton) _hatModeOffButton->removeEventListener(platform::Event::TRIGGERED, _onHatModeSwitch);
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  // The bus comes from the game context and isn't part of this screen, so taking down the widgets
  // wouldn't end these registrations.
  if (_gameContext)
    for (const char* type : REWARDS) _gameContext->eventBus()->removeDisplayEventListener(type, _onReward);
  if (_messagingHandler) {
    _messagingHandler->removeEventListener(GameMessagingEvent::LEVEL_SELECT_GO_TO_PAGE, _onGoToPage);
    for (const char* type : LIFT_REQUESTS) _messagingHandler->removeEventListener(type, _onLiftButtons);
    // std::exchange empties the member before the call on the old object, so code that runs during
    // the teardown and tests the member finds null. The coins, lives and grid members below are
    // cleared in the same way.
    std::exchange(_messagingHandler, nullptr)->destroy();
  }
  if (_coinsDisplay) std::exchange(_coinsDisplay, nullptr)->removeFromParent(true);
  if (_livesDisplay) std::exchange(_livesDisplay, nullptr)->removeFromParent(true);
  if (_levelButtonsContainer) {
    _levelButtonsContainer->removeEventListener(GameEvent::LEVEL_SELECTED, _onLevelSelected);
    std::exchange(_levelButtonsContainer, nullptr)->removeFromParent(true);
  }
  BaseGamePanel::destroy();
}

}  // namespace pelloria
