/*
 * Decides which screen and popups are open, and runs a full-screen ad from request to outcome.
 * Flow events from the bus enter a queue, and handle turns each into a screen change, a popup or
 * an ad request; the queue stands still while a panel is being built. _activePanels is the shared
 * state: the screen first, then its popups in the order they opened. A popup closes in two steps,
 * disappear and then its completion event, while a screen change removes everything at once. Ad
 * outcomes reach their handlers directly, past the queue.
 */
#include "game/GameFlowDirector.h"

#include <algorithm>
#include <array>

#include "constants/AnalyticsProperties.h"
#include "constants/GameProperties.h"
#include "constants/PanelNames.h"
#include "core/CommonManagers.h"
#include "core/Logger.h"
#include "core/ads/AdMediatorEvent.h"
#include "core/ads/IAdMediator.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/panels/BaseGamePanel.h"
#include "core/panels/BasePopup.h"
#include "core/panels/IPanelManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"
#include "core/storage/IStorageManager.h"
#include "core/storage/StoredValue.h"
#include "data/DataManager.h"
#include "data/LevelsData.h"
#include "data/MusicManager.h"
#include "data/PlayerData.h"
#include "device/NativeAppUtility.h"
#include "engine/GamePanel.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "events/LevelAndBoardParams.h"
#include "panels/CreditsPopup.h"
#include "panels/ErrorPopup.h"
#include "panels/GameOverPopup.h"
#include "panels/GetCoinsPopup.h"
#include "panels/GetLivesPopup.h"
#include "panels/GoalBannerPopup.h"
#include "panels/HardModeUnlockedPopup.h"
#include "panels/IntroPanel.h"
#include "panels/LastUserExperiencePopup.h"
#include "panels/LevelSelectPanel.h"
#include "panels/OptionsPopup.h"
#include "panels/OutOfMovesPopup.h"
#include "panels/QuitConfirmPopup.h"
#include "panels/RateGamePopup.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

using Flow = GameFlowEvent;

// The flow events the director hears on the bus.
constexpr std::array FLOW_EVENTS = {
    Flow::OPEN_INTRO_PANEL,        Flow::CLOSE_INTRO_PANEL,          Flow::OPEN_LEVEL_SELECT_PANEL,
    Flow::CLOSE_LEVEL_SELECT_PANEL, Flow::OPEN_GAME_PANEL,            Flow::CLOSE_GAME_PANEL,
    Flow::OPEN_GAME_OVER_POPUP,    Flow::OPEN_OUT_OF_MOVES_POPUP,    Flow::CLOSE_OUT_OF_MOVES_POPUP,
    Flow::OPEN_OPTIONS_POPUP,      Flow::OPTIONS_POPUP_RESUME_CLICKED, Flow::OPTIONS_POPUP_LEVELS_CLICKED,
    Flow::OPEN_GET_COINS_POPUP,    Flow::OPEN_GET_LIVES_POPUP,       Flow::OPEN_CREDITS_POPUP,
    Flow::OPEN_ERROR_POPUP,        Flow::OPEN_LAST_USER_EXPERIENCE_POPUP, Flow::OPEN_HARD_MODE_UNLOCKED_POPUP,
    Flow::BACK_BUTTON_PRESSED,     Flow::ATTEMPT_TO_PLAY_AD,
};

// A key that was never stored reads as 0, which the callers take as "not muted" and "no level
// asked for".
int storedInteger(IStorageManager& storage, const char* key) {
  const auto stored = storage.loadData(key);
  return stored ? StoredValue::asInteger(*stored) : 0;
}

}  // namespace

// Keeps its own shared hold on each service but only a weak one on the locator, so a service
// replaced in the locator after this point is not seen here.
GameFlowDirector::GameFlowDirector(const std::shared_ptr<CommonManagers>& gameContext,
                                   std::shared_ptr<platform::IRuntime> runtime)
    : _gameContext(gameContext),
      _adMediator(gameContext->adMediator()),
      _analyticsManager(gameContext->analyticsManager()),
      _dataManager(gameContext->dataManager()),
      _eventBus(gameContext->eventBus()),
      _panelManager(gameContext->panelManager()),
      _soundManager(gameContext->soundManager()),
      _storageManager(gameContext->storageManager()),
      _runtime(std::move(runtime)) {}

// Panels and listeners must be in place before applyStartUpChoice, which opens the first screen.
// That call goes to handle directly, not through the queue, so the closing runPending takes up
// whatever the first screen asked for while it was built.
void GameFlowDirector::initialize() {
  _activePanels.clear();
  registerPanels();
  addListeners();
  _analyticsManager->beginSession();
  _soundManager->muteSoundType(SoundDefines::TYPE_SFX, storedInteger(*_storageManager, IS_MUTED) == 1);
  applyStartUpChoice();
  runPending();
}

// Only the screens and popups whose classes exist so far; opening any other logs its name.
void GameFlowDirector::registerPanels() {
  _panelManager->registerPanel<IntroPanel>(PanelNames::INTRO_PANEL);
  _panelManager->registerPanel<GamePanel>(PanelNames::GAME_PANEL);
  _panelManager->registerPanel<LevelSelectPanel>(PanelNames::LEVEL_SELECT_PANEL);
  _panelManager->registerPanel<ErrorPopup>(PanelNames::ERROR_POPUP);
  _panelManager->registerPanel<GameOverPopup>(PanelNames::GAME_OVER_POPUP);
  _panelManager->registerPanel<GetCoinsPopup>(PanelNames::GET_COINS_POPUP);
  _panelManager->registerPanel<GetLivesPopup>(PanelNames::GET_LIVES_POPUP);
  _panelManager->registerPanel<GoalBannerPopup>(PanelNames::GOAL_BANNER_POPUP);
  _panelManager->registerPanel<OptionsPopup>(PanelNames::OPTIONS_POPUP);
  _panelManager->registerPanel<OutOfMovesPopup>(PanelNames::OUT_OF_MOVES_POPUP);
  _panelManager->registerPanel<QuitConfirmPopup>(PanelNames::QUIT_CONFIRM_POPUP);
  _panelManager->registerPanel<CreditsPopup>(PanelNames::CREDITS_POPUP);
  _panelManager->registerPanel<LastUserExperiencePopup>(PanelNames::LAST_USER_EXPERIENCE_POPUP);
  _panelManager->registerPanel<RateGamePopup>(PanelNames::RATE_GAME_POPUP);
  _panelManager->registerPanel<HardModeUnlockedPopup>(PanelNames::HARD_MODE_UNLOCKED_POPUP);
}

void GameFlowDirector::addListeners() {
  // Needs a shared_ptr that already owns the director. In the constructor weak_from_this would
  // still be empty, which is why the listeners are made here.
  const std::weak_ptr<const void> owner = weak_from_this();
  _onFlowEvent = platform::makeListener([this](platform::Event& event) { onFlowEvent(event); }, owner);
  _onPopupDisappeared = platform::makeListener([this](platform::Event& event) { onPopupDisappeared(event); }, owner);
  for (const char* type : FLOW_EVENTS) _eventBus->addDisplayEventListener(type, _onFlowEvent);
  addAdListeners();
}

// A stored level above 0 skips the intro once. With 12 stored, level 12 becomes current and -1 is
// written back, so the next start finds -1 and opens the intro.
void GameFlowDirector::applyStartUpChoice() {
  _immediateLevelRequest = storedInteger(*_storageManager, GO_STRAIGHT_TO_LEVEL);
  if (_immediateLevelRequest <= 0) {
    handle({Flow::OPEN_INTRO_PANEL, {}});
    return;
  }
  _dataManager->setIsBonusLevel(false);
  // Set before the play screen opens, because openGamePanel and the screen work from the current
  // level.
  _dataManager->setCurrentLevel(_immediateLevelRequest);
  // Used up before the screen is built, so a build that fails is not tried again at the next
  // start.
  _storageManager->saveData(GO_STRAIGHT_TO_LEVEL, std::int64_t{-1});
  handle({Flow::OPEN_GAME_PANEL, {}});
}

// Queues the type and data, not the event itself, since handling may come after the dispatch has
// ended. With no build under way the event is handled before this returns.
void GameFlowDirector::onFlowEvent(platform::Event& event) {
  _pending.push_back({event.type(), event.data()});
  runPending();
}

// Events that arrive while a panel is being built wait for the build to return, so a screen
// that asks to be replaced while it opens is replaced after it is on the list.
void GameFlowDirector::runPending() {
  while (_opening == 0 && !_pending.empty()) {
    // Taken off the queue before it is handled: handling can dispatch further events and enter
    // this loop again, and the inner run must not meet the same entry.
    const FlowEvent next = std::move(_pending.front());
    _pending.pop_front();
    handle(next);
  }
}

// Maps an event type to its action. Closing a screen means opening the one that follows it, so
// several types share a branch: CLOSE_INTRO_PANEL and CLOSE_GAME_PANEL both lead to level select.
// A type without a branch does nothing.
void GameFlowDirector::handle(const FlowEvent& event) {
  const std::string& type = event.type;
  if (type == Flow::OPEN_INTRO_PANEL) changeScreen(PanelNames::INTRO_PANEL);
  else if (type == Flow::CLOSE_INTRO_PANEL || type == Flow::OPEN_LEVEL_SELECT_PANEL || type == Flow::CLOSE_GAME_PANEL)
    openLevelSelect();
  else if (type == Flow::OPEN_GAME_PANEL || type == Flow::CLOSE_LEVEL_SELECT_PANEL) openGamePanel();
  else if (type == Flow::OPEN_GAME_OVER_POPUP) openGameOverPopup(event.data);
  else if (type == Flow::OPEN_OUT_OF_MOVES_POPUP) openPopup(PanelNames::OUT_OF_MOVES_POPUP, event.data);
  else if (type == Flow::CLOSE_OUT_OF_MOVES_POPUP) closePopup(PanelNames::OUT_OF_MOVES_POPUP);
  else if (type == Flow::OPEN_OPTIONS_POPUP) pauseLevel();
  else if (type == Flow::OPTIONS_POPUP_RESUME_CLICKED) resumeLevel();
  else if (type == Flow::OPTIONS_POPUP_LEVELS_CLICKED) openPopup(PanelNames::QUIT_CONFIRM_POPUP);
  else if (type == Flow::OPEN_GET_COINS_POPUP) openPopup(PanelNames::GET_COINS_POPUP);
  else if (type == Flow::OPEN_GET_LIVES_POPUP) openPopup(PanelNames::GET_LIVES_POPUP);
  else if (type == Flow::OPEN_CREDITS_POPUP) openPopup(PanelNames::CREDITS_POPUP);
  else if (type == Flow::OPEN_ERROR_POPUP) openPopup(PanelNames::ERROR_POPUP, event.data);
  else if (type == Flow::OPEN_LAST_USER_EXPERIENCE_POPUP) openPopup(PanelNames::LAST_USER_EXPERIENCE_POPUP);
  else if (type == Flow::OPEN_HARD_MODE_UNLOCKED_POPUP) openPopup(PanelNames::HARD_MODE_UNLOCKED_POPUP);
  else if (type == Flow::BACK_BUTTON_PRESSED) onBackButtonPressed();
  else if (type == Flow::ATTEMPT_TO_PLAY_AD) onAttemptToPlayAd(event.data);
}

// Builds a panel and returns it without listing it; changeScreen and openPopup do that. The result
// is null when the manager gives nothing or something that is not a BaseGamePanel. Events queued
// during the build are left for a later runPending.
std::shared_ptr<BaseGamePanel> GameFlowDirector::openPanel(const std::string& name, std::any data) {
  // A count and not a flag, so a build that opens another panel keeps the queue shut until the
  // outer one returns.
  ++_opening;
  std::shared_ptr<IPanel> opened;
  try {
    opened = _panelManager->open(name, PanelData{_gameContext, std::move(data)});
  } catch (...) {
    // Without this a build that throws would leave the count above 0, and no flow event would be
    // handled again.
    --_opening;
    throw;
  }
  --_opening;
  auto panel = std::dynamic_pointer_cast<BaseGamePanel>(opened);
  if (!panel) Logger::log(LOG_PANEL_NOT_FOUND, name);
  return panel;
}

// Clearing the list first is what puts the screen at its front; onAdStopped relies on that place
// to find the play screen. If the build gives no panel, the list stays empty.
void GameFlowDirector::changeScreen(const std::string& name) {
  closeAllPanels();
  if (auto screen = openPanel(name, {})) _activePanels.push_back(std::move(screen));
}

void GameFlowDirector::closeAllPanels() {
  // Nothing of the leaving panels, nor any other pending animation, may call back later.
  platform::TweenEngine::shared().killAll();
  // The list is emptied before the walk, so code set off by a leaving panel finds nothing open.
  // The walk runs backwards, popups before the screen under them.
  const auto leaving = std::exchange(_activePanels, {});
  for (auto panel = leaving.rbegin(); panel != leaving.rend(); ++panel) {
    (*panel)->removeEventListener(Flow::POPUP_DISAPPEAR_COMPLETE, _onPopupDisappeared);
    (*panel)->destroy();
    _panelManager->close(*panel);
  }
}

// Puts the popup on top of the list and listens for the end of its disappearing, the only event
// that takes a single popup off again. False means nothing was opened.
bool GameFlowDirector::openPopup(const std::string& name, std::any data) {
  auto popup = openPanel(name, std::move(data));
  if (!popup) return false;
  _activePanels.push_back(popup);
  popup->addEventListener(Flow::POPUP_DISAPPEAR_COMPLETE, _onPopupDisappeared);
  return true;
}

// First step of a popup's close: the topmost open popup of that name disappears.
void GameFlowDirector::closePopup(const std::string& name) {
  // The popup stays in _activePanels, and isOpen stays true for it, until its completion event
  // reaches onPopupDisappeared. If no such popup is open, nothing happens.
  if (const auto popup = std::dynamic_pointer_cast<BasePopup>(topmost(name))) popup->disappear();
}

// Searches from the end, so of two open popups with the same name the one opened later is found.
std::shared_ptr<BaseGamePanel> GameFlowDirector::topmost(const std::string& name) const {
  const auto found = std::find_if(_activePanels.rbegin(), _activePanels.rend(),
                                  [&](const auto& panel) { return panel->panelName() == name; });
  return found == _activePanels.rend() ? nullptr : *found;
}

// Second step: its disappear animation has ended.
void GameFlowDirector::onPopupDisappeared(platform::Event& event) {
  const auto* sender = event.currentTarget();
  const auto found = std::find_if(_activePanels.begin(), _activePanels.end(), [&](const auto& panel) {
    // The cast makes both sides pointers to the same base, so the addresses can be compared.
    return static_cast<const platform::EventDispatcher*>(panel.get()) == sender;
  });
  // A panel that already left the list, for instance through a screen change, needs nothing more.
  if (found == _activePanels.end()) return;
  // Copied before the erase, which makes the iterator invalid and drops the list's own hold on the
  // popup.
  const auto popup = *found;
  _activePanels.erase(found);
  popup->removeEventListener(Flow::POPUP_DISAPPEAR_COMPLETE, _onPopupDisappeared);
  _panelManager->close(popup);
  // Only the lives popup over the play screen leads on to another screen. With 0 lives left the
  // player goes to level select; with 3 a new play screen opens for the current level.
  if (popup->panelName() != PanelNames::GET_LIVES_POPUP || !isOpen(PanelNames::GAME_PANEL)) return;
  if (_dataManager->playerData()->getNumLivesLeft() <= 0) openLevelSelect();
  else openGamePanel();
  runPending();  // what the new screen asked for while it opened
}

// Also true for a popup that is still disappearing.
bool GameFlowDirector::isOpen(const std::string& name) const {
  return std::any_of(_activePanels.begin(), _activePanels.end(),
                     [&](const auto& panel) { return panel->panelName() == name; });
}

// Besides changing the screen, this fetches ads ahead of need. The rescue ads are fetched only if
// the player record allows watching them.
void GameFlowDirector::openLevelSelect() {
  changeScreen(PanelNames::LEVEL_SELECT_PANEL);
  _adMediator->preloadOptInAd();
  const PlayerData& player = *_dataManager->playerData();
  if (player.canWatchRescueLivesAd()) _adMediator->preloadRescueLivesAd();
  if (player.canWatchRescueMovesAd()) _adMediator->preloadRescueMovesAd();
  showLastLevelPopupOnce();
  // Level 0 stands for no level in play, which onAdStopped tests after a rescue-lives ad. Set
  // last, so the screen and popup built above can still read the level just left.
  _dataManager->setCurrentLevel(0);
}

// Once per local store, after the last level is won. The mark is kept only once the popup is
// really open, so a build that cannot show it does not use up the one showing.
void GameFlowDirector::showLastLevelPopupOnce() {
  if (!_dataManager->levelsData()->isLastLevelCompleted()) return;
  const auto seen = _storageManager->loadData(PLAYER_SEEN_LUE);
  // Only the stored text "true" counts as seen; a missing value or one of another type does not.
  const auto* text = seen ? std::get_if<std::string>(&*seen) : nullptr;
  if (text && *text == "true") return;
  if (openPopup(PanelNames::LAST_USER_EXPERIENCE_POPUP)) _storageManager->saveData(PLAYER_SEEN_LUE, std::string("true"));
}

void GameFlowDirector::openGamePanel() {
  changeScreen(PanelNames::GAME_PANEL);
  // Level 1 gets no goal banner. Level 5 with two goals gets one, and level 5 with none does not.
  if (_dataManager->numGoalCriteria() > 0 && _dataManager->currentLevel() != 1) openPopup(PanelNames::GOAL_BANNER_POPUP);
  _adMediator->preloadInterstitialAd();
  _adMediator->preloadOptInAd();
  const PlayerData& player = *_dataManager->playerData();
  if (player.canWatchRescueLivesAd()) _adMediator->preloadRescueLivesAd();
  if (player.canWatchRescueMovesAd()) _adMediator->preloadRescueMovesAd();
}

void GameFlowDirector::openGameOverPopup(const std::any& data) {
  openPopup(PanelNames::GAME_OVER_POPUP, data);
  // Null if the event carried no data or data of another type; then the game-over popup stands
  // alone.
  const auto* params = std::any_cast<LevelAndBoardParams>(&data);
  if (!params || !params->didWinLevel) return;
  const auto& rateLevels = GameProperties::LEVELS_TO_SHOW_RATE_GAME_POPUP;
  // Opened second, so the rating popup lies above the game-over popup. It takes both a win and a
  // level in the list.
  if (std::find(rateLevels.begin(), rateLevels.end(), params->levelNum) != rateLevels.end())
    openPopup(PanelNames::RATE_GAME_POPUP);
}

void GameFlowDirector::pauseLevel() {
  openPopup(PanelNames::OPTIONS_POPUP, OptionsData{});
  _dataManager->setIsGamePaused(true);
  // The locator is held weakly, so it is locked for the call; if it is gone, the music is left as
  // it is.
  if (const auto managers = _gameContext.lock()) managers->musicManager()->onGamePaused();
  // The bare number: no "bonus" prefix, as the play screen's own reports have.
  _analyticsManager->pauseGamePlay(AnalyticsProperties::gameplayID, std::to_string(_dataManager->currentLevel()),
                                   _dataManager->score());
}

// Undoes pauseLevel, for the popup's resume button and for the back button alike. The pause flag
// falls at once, without waiting for the options popup to finish disappearing.
void GameFlowDirector::resumeLevel() {
  closePopup(PanelNames::OPTIONS_POPUP);
  _dataManager->setIsGamePaused(false);
  if (const auto managers = _gameContext.lock()) managers->musicManager()->onGameUnpaused();
  _analyticsManager->resumeGamePlay(AnalyticsProperties::gameplayID, std::to_string(_dataManager->currentLevel()));
}

// Each press undoes one step. In play with the options and quit popups both open, the first press
// closes the quit popup, and once that is gone the next resumes the level. With nothing over the
// board, a press asks whether to quit.
void GameFlowDirector::onBackButtonPressed() {
  if (isOpen(PanelNames::GAME_PANEL)) {
    if (isOpen(PanelNames::QUIT_CONFIRM_POPUP)) closePopup(PanelNames::QUIT_CONFIRM_POPUP);
    else if (isOpen(PanelNames::OPTIONS_POPUP)) resumeLevel();
    else openPopup(PanelNames::QUIT_CONFIRM_POPUP);
    return;
  }
  if (isOpen(PanelNames::LEVEL_SELECT_PANEL)) {
    // One popup per press, chosen by the order of this list and not by which was opened last. Only
    // when none of the three is open does the press lead back to the intro.
    for (const char* popup : {PanelNames::CREDITS_POPUP, PanelNames::GET_COINS_POPUP, PanelNames::GET_LIVES_POPUP})
      if (isOpen(popup)) return closePopup(popup);
    changeScreen(PanelNames::INTRO_PANEL);
    return;
  }
  // Reached from the intro, or when no screen is open at all.
  NativeAppUtility::exit();
}

void GameFlowDirector::updateLogic(double dt) {
  const auto& shown = _adMediator ? _adMediator->currentAdType() : std::nullopt;
  // The order of the tests matters: time is added only while an ad is marked as shown. onAdFailed
  // clears that mark, so one ad times out once.
  if (shown && !shown->empty() && (_adActiveMs += dt) >= AD_ANSWER_TIMEOUT_MS) {
    Logger::log(LOG_AD_TIMED_OUT, *shown);
    onAdFailed();
  }
  _panelWalk.forEach(_activePanels, [&](const auto& panel) { panel->updateLogic(dt); });
}

void GameFlowDirector::renderDisplay(double fraction) {
  _panelWalk.forEach(_activePanels, [&](const auto& panel) { panel->renderDisplay(fraction); });
}

// Game calls this after it has updated the scale factors.
void GameFlowDirector::resizePanels() {
  _panelWalk.forEach(_activePanels, [&](const auto& panel) { panel->resizeStageHandler(); });
}

void GameFlowDirector::pause() {
  _panelWalk.forEach(_activePanels, [&](const auto& panel) { panel->pause(); });
}

void GameFlowDirector::resume() {
  _panelWalk.forEach(_activePanels, [&](const auto& panel) { panel->resume(); });
}

// Safe a second time: the application's teardown ends a director a caller already ended.
void GameFlowDirector::destroy() {
  // Null after a first call, which has already taken the listeners off.
  if (_eventBus) {
    for (const char* type : FLOW_EVENTS) _eventBus->removeDisplayEventListener(type, _onFlowEvent);
    removeAdListeners();
  }
  _interstitialAdCompletedCallback = nullptr;
  // Must come before the resets below, since closing a panel goes through _panelManager.
  closeAllPanels();
  _pending.clear();
  _adMediator.reset();
  _analyticsManager.reset();
  _dataManager.reset();
  _eventBus.reset();
  _panelManager.reset();
  _soundManager.reset();
  _storageManager.reset();
  _runtime.reset();
  _gameContext.reset();
}

// The ad play flow: the mediator's outcomes reach it on the bus's native channel.
void GameFlowDirector::addAdListeners() {
  const std::weak_ptr<const void> owner = weak_from_this();
  _onAdClicked = platform::makeListener([this](platform::Event&) { onAdClicked(); }, owner);
  _onAdRewardConfirmed = platform::makeListener([this](platform::Event&) { onAdRewardConfirmed(); }, owner);
  _onAdStopped = platform::makeListener([this](platform::Event&) { onAdStopped(); }, owner);
  _onAdFailed = platform::makeListener([this](platform::Event&) { onAdFailed(); }, owner);
  // These listeners call their handlers at once and do not pass through _pending.
  _eventBus->addEventListener(AdMediatorEvent::EVENT_AD_CLICKED, _onAdClicked);
  _eventBus->addEventListener(AdMediatorEvent::EVENT_REWARD_CONFIRM, _onAdRewardConfirmed);
  _eventBus->addEventListener(AdMediatorEvent::EVENT_AD_STOPPED, _onAdStopped);
  _eventBus->addEventListener(AdMediatorEvent::EVENT_AD_FAILED, _onAdFailed);
}

void GameFlowDirector::removeAdListeners() {
  _eventBus->removeEventListener(AdMediatorEvent::EVENT_AD_CLICKED, _onAdClicked);
  _eventBus->removeEventListener(AdMediatorEvent::EVENT_REWARD_CONFIRM, _onAdRewardConfirmed);
  _eventBus->removeEventListener(AdMediatorEvent::EVENT_AD_STOPPED, _onAdStopped);
  _eventBus->removeEventListener(AdMediatorEvent::EVENT_AD_FAILED, _onAdFailed);
}

void GameFlowDirector::onAttemptToPlayAd(const std::any& data) {
  const auto* request = std::any_cast<Flow::AdRequest>(&data);
  if (!request) return;
  // Cleared before showAd, so neither a watched mark nor time from the last ad counts for this
  // one.
  _didPlayerWatchRewardAd = false;
  _timeStampFromWhenAdStarted = wallClock();
  _adActiveMs = 0;
  if (_adMediator->showAd(request->type)) {
    // This mark makes the ad's later outcomes count; the outcome handlers ignore an event while it
    // is empty.
    _adMediator->setCurrentAdType(request->type);
    _analyticsManager->pageView(request->type + "Start");
    _soundManager->pauseAllSounds(SoundDefines::TYPE_ALL);
    if (request->callback) _interstitialAdCompletedCallback = request->callback;
    return;
  }
  // No ad could be shown: the sound goes on and the requester is called back straight away, so the
  // game does not wait for an outcome that will not come.
  _soundManager->resumeAllSounds(SoundDefines::TYPE_ALL);
  // Last: the requester leads on from here.
  if (const auto callback = request->callback) callback();
}

// Gives an empty string when there is no provider map or no entry for the kind. The default
// iterator only fills the other branch and is never compared, because providers is tested first.
std::string GameFlowDirector::currentProvider(const std::string& kind) const {
  const auto* providers = _adMediator->currentAdProvider();
  const auto found = providers ? providers->find(kind) : IAdMediator::ProviderMap::const_iterator();
  return providers && found != providers->end() ? found->second : std::string();
}

// An outcome counts only while an ad of this flow shows.
void GameFlowDirector::onAdClicked() {
  const auto& kind = _adMediator->currentAdType();
  if (!kind || kind->empty()) return;
  _analyticsManager->adClick(currentProvider(*kind), "Fullscreen", *kind);
  // A click counts as watching: an opt-in ad that was clicked and then stopped pays out in
  // onAdStopped.
  _didPlayerWatchRewardAd = true;
}

void GameFlowDirector::onAdRewardConfirmed() {
  const auto& kind = _adMediator->currentAdType();
  if (!kind || kind->empty()) return;
  _analyticsManager->adImpression(currentProvider(*kind), "Fullscreen", *kind);
  // Only marks the ad as watched. The reward itself is given in onAdStopped, once the ad has
  // closed.
  _didPlayerWatchRewardAd = true;
}

// Claims the outcome of the shown ad. The first stop, failure or timeout gets true and the ad's
// details; a later one for the same ad finds the mark empty, gets false and must do nothing.
bool GameFlowDirector::endShownAd(std::string& kind, std::string& provider) {
  const auto& shown = _adMediator->currentAdType();
  if (!shown || shown->empty()) return false;
  // Copied before the mark is cleared below, since shown may refer to the mediator's own value.
  kind = *shown;
  provider = currentProvider(kind);
  _adMediator->setCurrentAdType(std::string());
  _soundManager->resumeAllSounds(SoundDefines::TYPE_ALL);
  return true;
}

// The device's wall clock, so time the game spent in the background while the ad showed
// counts too.
bool GameFlowDirector::rescueAdCounts() const {
  // Either the watched mark or enough elapsed time will do. The comparison is strict, so a time
  // exactly at the limit does not count.
  return _didPlayerWatchRewardAd || wallClock() - _timeStampFromWhenAdStarted > RESCUE_AD_COUNTS_AFTER_MS;
}

double GameFlowDirector::wallClock() const {
  // Without a runtime both readings are 0, so no time seems to pass and only the watched mark
  // decides.
  return _runtime ? static_cast<double>(_runtime->wallClockMs()) : 0;
}

// Settles an ad that closed, by kind. Opt-in and rescue ads must first count as watched, and a
// rescue ad may also count by time; otherwise the player is treated as having cancelled.
void GameFlowDirector::onAdStopped() {
  std::string kind, provider;
  if (!endShownAd(kind, provider)) return;
  const auto page = [&](const char* suffix) { _analyticsManager->pageView(kind + suffix); };
  PlayerData& player = *_dataManager->playerData();
  if (kind == _adMediator->optInAd()) {
    if (!_didPlayerWatchRewardAd) {
      page("CancelOrQuit");
      // A cancelled opt-in ad pays nothing and leaves the coin shop open; if it is still there,
      // only its scrim is lifted.
      if (const auto shop = std::dynamic_pointer_cast<GetCoinsPopup>(topmost(PanelNames::GET_COINS_POPUP)))
        shop->removeTopScrim();
      return;
    }
    _analyticsManager->adImpression(provider, "Fullscreen", kind);
    page("Complete");
    player.onPlayerEarnCurrencyFromOptInAd();
    closePopup(PanelNames::GET_COINS_POPUP);
  } else if (kind == _adMediator->interstitialAd()) {
    // An interstitial has no watched test: however it was closed, the player record is told and
    // the waiting callback runs.
    page("Complete");
    player.onPlayerWatchInterstitialAd();
    callInterstitialCallback();
  } else if (kind == _adMediator->rescueLivesAd()) {
    if (!rescueAdCounts()) {
      page("CancelOrQuit");
      closePopup(PanelNames::GET_LIVES_POPUP);
      // The screen change also removes the lives popup, whether or not it has finished
      // disappearing.
      return openLevelSelect();
    }
    _analyticsManager->adImpression(provider, "Fullscreen", kind);
    page("Complete");
    player.onPlayerWatchRescueLivesAd();
    closePopup(PanelNames::GET_LIVES_POPUP);
    // At level 0 the player is on level select, so only the popup closes. In a level, a new play
    // screen replaces the old one together with the popup.
    if (_dataManager->currentLevel() != 0) openGamePanel();
  } else if (kind == _adMediator->rescueMovesAd()) {
    if (!rescueAdCounts()) {
      page("CancelOrQuit");
      return endLevelAfterRescueMovesAd();
    }
    _analyticsManager->adImpression(provider, "Fullscreen", kind);
    page("Complete");
    closePopup(PanelNames::OUT_OF_MOVES_POPUP);
    // The screen stands first in the list, with popups after it. If it is not the play screen, the
    // cast gives null and no moves are granted.
    const auto screen = _activePanels.empty() ? nullptr : std::dynamic_pointer_cast<GamePanel>(_activePanels.front());
    if (screen) screen->onWatchAdForMovesSuccess();
  }
}

// Reached from the mediator's event and from the timeout in updateLogic. No reward is given, but
// the game must still move on: an interstitial's callback runs, a rescue-lives ad leads to level
// select and a rescue-moves ad ends the level. A failed opt-in ad is only reported.
void GameFlowDirector::onAdFailed() {
  std::string kind, provider;
  if (!endShownAd(kind, provider)) return;
  _analyticsManager->pageView(kind + "Failed");
  if (kind == _adMediator->interstitialAd()) {
    callInterstitialCallback();
  } else if (kind == _adMediator->rescueLivesAd()) {
    closePopup(PanelNames::GET_LIVES_POPUP);
    openLevelSelect();
  } else if (kind == _adMediator->rescueMovesAd()) {
    endLevelAfterRescueMovesAd();
  }
}

// As the out-of-moves popup's own close does: the play screen hears the decline and ends the
// gameplay as failed before the end-of-level popup builds; the screen-flow request goes last.
void GameFlowDirector::endLevelAfterRescueMovesAd() {
  closePopup(PanelNames::OUT_OF_MOVES_POPUP);
  // A local hold on the bus: if a listener to the first event ends the director, _eventBus is
  // reset, yet the second dispatch still has a bus to run on.
  const auto bus = _eventBus;
  bus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_DECLINED);
  GameFlowEvent gameOver(Flow::OPEN_GAME_OVER_POPUP);
  bus->dispatchDisplayEvent(gameOver);
}

// Forgotten before it runs, so it runs once even if it asks for the next ad.
void GameFlowDirector::callInterstitialCallback() {
  if (const auto callback = std::exchange(_interstitialAdCompletedCallback, nullptr)) callback();
}

}  // namespace pelloria
