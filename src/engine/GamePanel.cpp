/*
 * Runs one level from laying the board to reporting its end. The timer ticks the board and the
 * tutorial, and one followed finger is turned into design units and given to the board, tutorial
 * and HUD. The board's relay reports each finished cascade back to onMergingSequenceFinish(),
 * which judges a win or the end of the moves. The game state gates input and judging, while the
 * gameplay id stays set from the build until the outcome is booked, so an outcome is booked once.
 * destroy() books a quit if the id is still set, then takes the parts down.
 */
#include "engine/GamePanel.h"

#include <utility>

#include "connect/EndState.h"
#include "constants/AnalyticsProperties.h"
#include "constants/GameProperties.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/INotificationManager.h"
#include "core/ModuleParameters.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/storage/SavesTogether.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/MusicManager.h"
#include "data/PlayerData.h"
#include "engine/Board.h"
#include "engine/BoardRelay.h"
#include "engine/GoalCriteria.h"
#include "engine/effects/ExtraMovesEffect.h"
#include "engine/effects/PartyEffects.h"
#include "engine/model/GridGeometry.h"
#include "engine/ui/FUEUI.h"
#include "engine/ui/GameUI.h"
#include "engine/ui/GridSpaceBacks.h"
#include "events/AchievementEvent.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/IRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

constexpr const char* ON_START_LEVEL = "onStartLevel";
constexpr const char* PAGE_GAME_PANEL = "GamePanel";
constexpr float BONUS_OVERLAY_ALPHA = 0.3f;

// The id must match too, so another finger's move or lift is not taken for the followed one. The
// result points into the event's own list and is good only while the event lives.
const platform::Touch* findTouch(const platform::TouchEvent& event, const platform::DisplayObject* target,
                                 platform::TouchPhase phase, int id) {
  for (const platform::Touch& touch : event.touches())
    if (touch.id() == id && touch.phase() == phase && touch.isTouching(target)) return &touch;
  return nullptr;
}

// The offset comes off before the scale is divided out: with an offset of 10 and a scale of 2, a
// touch at 110 becomes 50.
platform::Point toDesignSpace(const platform::Touch& touch) {
  const double scale = ScreenProperties::ContentScaleFactor;
  return {static_cast<float>((touch.globalX() - ScreenProperties::ContentPositionOffset.x) / scale),
          static_cast<float>((touch.globalY() - ScreenProperties::ContentPositionOffset.y) / scale)};
}

}  // namespace

GamePanel::~GamePanel() = default;

std::shared_ptr<GamePanel> GamePanel::self() { return std::static_pointer_cast<GamePanel>(sharedFromThis()); }

std::shared_ptr<IGameUI> GamePanel::gameUI() const { return _gameUI; }
std::shared_ptr<IFUEUI> GamePanel::fueUI() const { return _fueUI; }
std::shared_ptr<platform::DisplayObjectContainer> GamePanel::tilesOverFUEUILayer() const { return _tilesOverFUEUILayer; }
std::shared_ptr<platform::DisplayObjectContainer> GamePanel::uiOverFUEUILayer() const { return _uiOverFUEUILayer; }

void GamePanel::loadAssets() {
  BaseGamePanel::loadAssets();
  // Without a context nothing is built, and the board, HUD and tutorial pointers stay null.
  if (!_gameContext) return;
  buildElements();
  resizeStageHandler();
  _gameContext->musicManager()->onGamePanelOpened();
}

void GamePanel::buildElements() {
  _dataManager = _gameContext->dataManager();
  platform::TweenEngine::shared().setDefaultOverwrite(platform::Overwrite::Auto);
  // Winning the last level and moving on leads here with NUM_LEVELS + 1. The screen asks to be
  // closed and builds nothing, which is why later code such as boardStats() and destroy() allows
  // for a missing board.
  if (_dataManager->currentLevel() > GameProperties::NUM_LEVELS) {
    GameFlowEvent close(GameFlowEvent::CLOSE_GAME_PANEL);
    _gameContext->eventBus()->dispatchDisplayEvent(close);
    return;
  }
  _gameContext->notificationManager()->schedulePleaseComeBackNotifications(
      _dataManager->playerData()->highestLevelAccessible());
  const auto context = this->context();
  const auto runtime = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
  _runtime = runtime;
  // Without a runtime there is no timer, so the board never ticks. The id is kept for
  // stopListening().
  if (runtime) _gameTimer = runtime->setInterval(BOARD_CLOCK_MS, [this] { onTimerUpdate(); }, weak_from_this());
  listen();
  _dataManager->goalCriteria()->setGamePanel(self());
  _dataManager->onResetGame();
  buildBackground();
  createLevelObjects();
  // The board holds its host weakly, so this member is what keeps the relay alive. The relay holds
  // the screen weakly in turn, so the two do not keep each other alive.
  _boardRelay = std::make_shared<BoardRelay>(self());
  // The HUD, tutorial and cell backs exist by now, so whatever the board tells while it is laid
  // can reach them.
  _board->initialize(_boardRelay);
  // Kept as a member because stopListening() needs the same listener object to remove it.
  _onFUENextButtonClicked =
      platform::makeListener([this](platform::Event& event) { onFUENextButtonClicked(event); }, weak_from_this());
  _fueUI->addEventListener(GameEvent::FUE_NEXT_BUTTON_CLICKED, _onFUENextButtonClicked);
  _onPostGamePartyEnded = platform::makeListener([this](platform::Event&) { onPostGamePartyEnded(); }, weak_from_this());
  _partyEffects->addEventListener(GameEvent::POST_GAME_PARTY_ENDED, _onPostGamePartyEnded);
  _gameState = STATE_PLAYING;
  _numExtraMovesPurchases = 0;
  _gridSpaceBacks->redraw(*_board);
  _fueUI->onStartNewGame();
  _gameUI->onStartNewGame();
  // The board is laid by this point, so boardStats() already gives the level's own counts.
  _dataManager->goalCriteria()->setInitialValues();
  // The grid's origin is read only after initialize(), since laying the level sets the geometry.
  _tilesOverFUEUILayer->setX(static_cast<float>(_board->geometry().gridX()));
  _tilesOverFUEUILayer->setY(static_cast<float>(_board->geometry().gridY()));
  _tilesOverFUEUILayer->removeChildren();
  _uiOverFUEUILayer->removeChildren();
  // Taken after the build, so the time spent building does not count in the first tick's interval.
  _previousTime = runtime ? runtime->now() * 0.001 : 0;
  _dataManager->setIsGamePaused(false);
  _dataManager->setNumSurplusMovesOnLevelEnd(-1);
  // From here isGameplayOpen() is true, until saveGameEnded() clears the id.
  AnalyticsProperties::gameplayID = platform::UniqueIdGenerator().next();
  const auto level = _dataManager->currentLevelData();
  auto analytics = _gameContext->analyticsManager();
  analytics->beginGamePlay(AnalyticsProperties::gameplayID, levelName(), level && level->didCompleteLevel(),
                           _dataManager->goalCriteria()->getGameType(), std::nullopt,
                           platform::json::Value{{"levelKey", _dataManager->currentLevelKey()}});
  analytics->pageView(PAGE_GAME_PANEL);
  AchievementEvent start(ON_START_LEVEL, getLevelAndBoardParams(false));
  _gameContext->eventBus()->dispatchDisplayEvent(start);
}

void GamePanel::buildBackground() {
  _background = platform::Sprite::create();
  const auto texture = _gameContext->textureManager()->getTextureInAtlas("gameBackground");
  // Each call stacks another copy of the same picture. A channel of 0.5 becomes 0.5 + 0.5 * 0.3 =
  // 0.65 with the bonus copy and 0.5 * 0.5 = 0.25 with the hard-mode copy. Without a texture the
  // background stays an empty sprite.
  const auto addCopy = [&](platform::BlendMode mode, float alpha) {
    if (!texture) return;
    auto image = platform::Image::create(texture);
    image->setWidth(static_cast<float>(ScreenProperties::ORIGINAL_DIMENSIONS.x));
    image->setHeight(static_cast<float>(ScreenProperties::ORIGINAL_DIMENSIONS.y));
    image->setBlendMode(mode);
    image->setAlpha(alpha);
    _background->addChild(image);
  };
  addCopy(platform::BlendMode::Normal, 1);
  // Bonus is tested first, so a level that is both bonus and hard gets only the brighter copy.
  if (_dataManager->isBonusLevel()) addCopy(platform::BlendMode::Add, BONUS_OVERLAY_ALPHA);
  else if (_dataManager->isHardMode()) addCopy(platform::BlendMode::Multiply, 1);
  // Flattened last, once every copy is in.
  _background->flatten();
  _layers[0]->addChild(_background);
}

void GamePanel::createLevelObjects() {
  // A source set in boardRandom serves the rules' draws alone. Tiles and effects keep the standard
  // source, so their draws cannot shift the sequence the rules get.
  RandomSource* random = boardRandom ? boardRandom : &RandomSource::standard();
  const GridObject::Services objects{&platform::TweenEngine::shared(), &RandomSource::standard(), _dataManager,
                                     _gameContext->textureManager(), _gameContext->soundManager()};
  _board = Board::create({objects, _dataManager, _gameContext->eventBus(), random});
  _fueUI = FUEUI::create();
  _gameUI = GameUI::create();
  _hudLayer = platform::Sprite::create();
  _gridSpaceBacks = GridSpaceBacks::create();
  _uiOverFUEUILayer = platform::Sprite::create();
  _tilesOverFUEUILayer = platform::Sprite::create();
  _partyEffects = PartyEffects::create(_board->services().objects);  // with the board's grid
  const auto& content = _layers[1];
  // The order is the drawing order, back to front: the tutorial covers the board and HUD, and
  // tiles lifted over the tutorial come out on top of it.
  for (const std::shared_ptr<platform::DisplayObject>& child :
       std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
           _hudLayer, _gridSpaceBacks, _board, _gameUI, _fueUI, _uiOverFUEUILayer, _tilesOverFUEUILayer})
    content->addChild(child);
  _partyEffects->initialize(content, _layers[0], _hudLayer);
  // The HUD and tutorial are given the board here, before buildElements() lays the level on it;
  // they must not count on its tiles yet.
  _gameUI->initialize(self(), _hudLayer, _board);
  _fueUI->initialize(self(), _board);
}

// Everything added here is taken back in stopListening(). The bus belongs to the context and
// outlives this screen, so a listener added to it here needs its removal there.
void GamePanel::listen() {
  const std::weak_ptr<const void> owner = weak_from_this();
  _onTouch = platform::makeListener([this](platform::Event& event) { onDisplayTouch(event); }, owner);
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
  forwardBackKey(_runtime.lock());
  _onBuyExtraMovesSuccess = platform::makeListener([this](platform::Event&) { onBuyExtraMovesSuccess(); }, owner);
  _onBuyExtraMovesDeclined = platform::makeListener([this](platform::Event&) { onBuyExtraMovesDeclined(); }, owner);
  const auto& bus = _gameContext->eventBus();
  bus->addDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_SUCCESS, _onBuyExtraMovesSuccess);
  bus->addDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_DECLINED, _onBuyExtraMovesDeclined);
}

void GamePanel::stopListening() {
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  // The runtime is held weakly and may be gone first; its timer then needs no clearing. An id of 0
  // means no timer.
  if (const auto runtime = _runtime.lock(); runtime && _gameTimer) runtime->clearTimer(_gameTimer);
  _gameTimer = 0;
  if (_gameContext && _gameContext->eventBus()) {
    _gameContext->eventBus()->removeDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_SUCCESS, _onBuyExtraMovesSuccess);
    _gameContext->eventBus()->removeDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_DECLINED, _onBuyExtraMovesDeclined);
  }
  if (_fueUI) _fueUI->removeEventListener(GameEvent::FUE_NEXT_BUTTON_CLICKED, _onFUENextButtonClicked);
  if (_partyEffects) _partyEffects->removeEventListener(GameEvent::POST_GAME_PARTY_ENDED, _onPostGamePartyEnded);
}

// The id is global, not this screen's own. An old screen must therefore book its end before the
// next one is built, or it would find the new gameplay's id in place of its own.
bool GamePanel::isGameplayOpen() const { return !AnalyticsProperties::gameplayID.empty(); }

// Level 3 is reported as "3", or as "bonus3" when it is a bonus level.
std::string GamePanel::levelName() const {
  const std::string number = std::to_string(_dataManager->currentLevel());
  return _dataManager->isBonusLevel() ? "bonus" + number : number;
}

// Returns a reference, so the empty counts must be static to outlive the call. They answer when no
// board was built or it has been let go.
const BoardStats& GamePanel::boardStats() const {
  static const BoardStats none;
  return _board ? _board->boardStats() : none;
}

// The zone index counts from 0 and the reported zone from 1; without level data -1 + 1 gives 0.
// The board's counts are those of its last recount, not necessarily of this instant.
LevelAndBoardParams GamePanel::getLevelAndBoardParams(bool didWinLevel) const {
  const auto level = _dataManager->currentLevelData();
  const BoardStats& counts = boardStats();
  return {.zoneNum = (level ? level->zoneIndex() : -1) + 1,
          .levelNum = _dataManager->currentLevel(),
          .isHardMode = _dataManager->isHardMode(),
          .isBonus = _dataManager->isBonusLevel(),
          .didWinLevel = didWinLevel,
          .movesRemaining = _dataManager->numMovesLeft(),
          .wallsRemaining = counts.numWalls(),
          .glassRemaining = counts.numGlass(),
          .toxinsRemaining = counts.numToxins(),
          .immovablesRemaining = counts.numImmovableTiles()};
}

// Ticks keep coming while the game is paused, so the first update after a pause gets one
// tick's interval, not the length of the pause.
void GamePanel::onTimerUpdate() {
  const auto runtime = _runtime.lock();
  if (!runtime || _isDestroyed) return;
  const double now = runtime->now() * 0.001;
  const double dt = now - _previousTime;
  if (!_dataManager->isGamePaused()) _board->update(now, dt);
  // The tutorial goes on animating while the game is paused. It is tested after the board's update
  // because a cascade ending there can destroy this screen, which empties the pointer.
  if (_fueUI && _fueUI->visible()) _fueUI->update(dt);
  _previousTime = now;
}

// One touch is followed at a time; another finger is ignored until it lifts.
void GamePanel::onDisplayTouch(platform::Event& event) {
  const auto* touches = dynamic_cast<const platform::TouchEvent*>(&event);
  if (!touches || _isDestroyed) return;
  const auto* began = touches->getTouch(this, platform::TouchPhase::Began);
  // -1 means that no finger is followed. The branch returns right after the press, which may have
  // closed this screen.
  if (began && _currentTouchID == -1) {
    _currentTouchID = began->id();
    const auto at = toDesignSpace(*began);
    inputDown(at.x, at.y);
    return;
  }
  if (_currentTouchID == -1) return;
  if (const auto* moved = findTouch(*touches, this, platform::TouchPhase::Moved, _currentTouchID)) {
    const auto at = toDesignSpace(*moved);
    if (canBoardReceiveInput()) _board->onInputMove(at.x, at.y);
  } else if (const auto* ended = findTouch(*touches, this, platform::TouchPhase::Ended, _currentTouchID)) {
    // The finger is let go even when the board may not take the lift; otherwise a pause in the
    // middle of a drag would block all later touches.
    _currentTouchID = -1;
    const auto at = toDesignSpace(*ended);
    if (canBoardReceiveInput()) _board->onInputUp(at.x, at.y);
  }
}

// Asked anew for every press, move and lift, so a drag can lose the rest of its input as soon as
// one condition fails.
bool GamePanel::canBoardReceiveInput() const {
  return _gameState == STATE_PLAYING && _fueUI->isGameplayAllowed() && _gameUI->isGameplayAllowed() &&
         !_dataManager->isGamePaused();
}

void GamePanel::inputDown(double x, double y) {
  // The board is asked before the tutorial sees the tap, since the tap may change whether play is
  // allowed. The tutorial and HUD get the press even when the board does not.
  if (canBoardReceiveInput()) _board->onInputDown(x, y);
  _fueUI->onInputDown(x, y);
  // The overlay's tap may have ended the level and this screen with it.
  if (_gameUI) _gameUI->onInputDown(x, y);
}

void GamePanel::onMergingSequenceFinish() {
  if (_isDestroyed || !_gameUI) return;
  // The HUD's goals are refreshed before the verdict below is read.
  _gameUI->updateGoalCriteriaTexts();
  _gameUI->checkAreCriteriaFulfilled();
  const int level = _dataManager->currentLevel();
  if (level <= LAST_TWANG_LEVEL && _dataManager->numMovesLeft() <= TWANG_MOVES_LEFT) _gameUI->tweenTwangMovesLabel();
  // Cascades during the party after a win also end here; the state keeps them from being judged
  // again.
  if (_gameState == STATE_PLAYING) {
    // Regular level 1 ends only through its tutorial.
    const bool isRegularLevel1 = level == 1 && !_dataManager->isBonusLevel();
    // The win is tested first, so a last move that meets the goals wins even with 0 moves left. A
    // level with 0 moves allowed has no limit and cannot run out.
    if (_dataManager->areAllGoalsFulfilled() && !isRegularLevel1) onGameWin();
    else if (_dataManager->numMovesAllowed() > 0 && _dataManager->numMovesLeft() <= 0) onOutOfMoves();
  }
  // Tested again because the verdict may have ended this screen.
  if (_fueUI) _fueUI->onMergingSequenceFinish();
}

void GamePanel::onGameWin() {
  _gameContext->musicManager()->onGameWin();
  recordSurplusMoves();
  {
    // Lives until both calls below have changed the saved data, and ends before the party starts.
    const SavesTogether win(_gameContext->storageManager());
    saveGameEnded(EndState::Succeeded());
    _dataManager->onFulfilledAllCriteria();
  }
  // Blocks touch and further judging while the party plays. onPostGamePartyEnded() then moves to
  // game over and opens the popup.
  _gameState = STATE_POST_GAME_CASCADE;
  _gameUI->hideUndoAndPauseButtons();
  _gameUI->showLevelWonBanner();
  _partyEffects->onGameWin(_board->tiles());
}

void GamePanel::onPostGamePartyEnded() {
  _gameState = STATE_GAME_OVER;
  _gameContext->musicManager()->onGameFullyEnded();
  dispatchFlowEvent(GameFlowEvent::OPEN_GAME_OVER_POPUP, true, true);
}

// Books no outcome and leaves the state alone: the level is still undecided. Extra moves carry it
// on, a decline makes it a loss, and leaving the screen makes it a quit.
void GamePanel::onOutOfMoves() {
  recordSurplusMoves();
  _gameContext->analyticsManager()->pageView(PAGE_OUT_OF_MOVES, std::nullopt, -1,
                                             _dataManager->goalCriteria()->makeEndGamePayload());
  dispatchFlowEvent(GameFlowEvent::OPEN_OUT_OF_MOVES_POPUP, true, false);
}

void GamePanel::onBuyExtraMovesSuccess() {
  if (_isDestroyed) return;
  _gameState = STATE_PLAYING;
  const auto& player = _dataManager->playerData();
  player->setNumConsecutiveExtraMovesDeclines(0);
  player->save();
  // Extra moves are given by counting fewer as made: with 20 made and a gift of 5, 15 would remain
  // counted. The move limit itself is not changed.
  _dataManager->setNumMovesMade(_dataManager->numMovesMade() - NUM_EXTRA_MOVES_BOUGHT);
  auto effect = ExtraMovesEffect::create(_board->services().objects);
  // The effect goes with the board, after the HUD: its last refresh then finds no HUD.
  const std::weak_ptr<const void> owner = weak_from_this();
  // Both callbacks capture a bare `this`, so they lock the owner before touching any member.
  effect->initialize(
      _gameUI->movesUIX(), _gameUI->movesUIY(),
      [this, owner](int count) {
        if (owner.lock() && _gameUI) _gameUI->setMovesText(count);
      },
      [this, owner] {
        if (owner.lock() && _gameUI) _gameUI->updateMovesText();
      });
  _board->addChild(effect);
  // The data already holds the new total, but the label starts from 0 for the effect to count up;
  // its second callback writes the true figure.
  _gameUI->setMovesText(0);
  enableUndoButton();
  ++_numExtraMovesPurchases;
}

// Gives moves as a purchase does, but without the counting effect, and leaves the purchase count
// and the run of declines alone.
void GamePanel::onWatchAdForMovesSuccess() {
  if (_isDestroyed) return;
  _gameState = STATE_PLAYING;
  // Sets a new countdown to the next offer, which saveGameEnded() lowers by one for each loss.
  _dataManager->playerData()->randomizeNumLevelsLostUntilRescueMovesAd();
  _dataManager->setNumMovesMade(_dataManager->numMovesMade() - NUM_RESCUE_MOVES);
  _gameUI->updateMovesText();
  enableUndoButton();
}

void GamePanel::enableUndoButton() const {
  if (const auto button = _gameUI->undoButton()) button->setEnabled(true);
}

// Whoever declines, the level is lost, never quit.
void GamePanel::onBuyExtraMovesDeclined() {
  if (_isDestroyed) return;
  _gameState = STATE_GAME_OVER;
  // Booking the loss clears the gameplay id, so destroy() will not add a quit.
  recordSurplusMoves();
  saveGameEnded(EndState::Failed());
}

void GamePanel::onFUENextButtonClicked(platform::Event& event) {
  // The pointer form of the cast gives null, not an exception, when the event carries other data.
  const auto* step = std::any_cast<GameEvent::FUEStep>(&event.data());
  if (!step || _isDestroyed) return;
  _board->onFUENextButtonClicked(step->currentFUESection, step->currentFUEStep);
  // Only a running gameplay advances: a level already won or lost has its end.
  if (_gameState == STATE_PLAYING && isGameplayOpen() && isTutorialOver(step->currentFUESection))
    FUE_silentAdvanceToNextLevel();
}

// Asked only on a tap, with the section after it. Level 1 accepts four or more mama matches, while
// the other two compare exactly: with 2 or 4 moves made, level 2's tutorial goes on.
bool GamePanel::isTutorialOver(int currentFUESection) const {
  switch (_dataManager->fueLevelID()) {
    case FUEUI::LEVEL_LEVEL_1:
      return currentFUESection == 1 && _dataManager->mamaMatchesMade() >= 4;
    case FUEUI::LEVEL_LEVEL_2:
      return _dataManager->numMovesMade() == 3;
    case FUEUI::LEVEL_INTRO_TO_MAMA_MATCH:
      return _dataManager->mamaMatchesMade() == 4;
    default:
      return false;
  }
}

// Books the same win as onGameWin() but skips the banner, party and popup. The save scope closes
// before onNextLevel(), because that call replaces this screen.
void GamePanel::FUE_silentAdvanceToNextLevel() {
  recordSurplusMoves();
  {
    const SavesTogether win(_gameContext->storageManager());
    saveGameEnded(EndState::Succeeded());
    _dataManager->onFulfilledAllCriteria();
  }
  onNextLevel();
}

void GamePanel::onNextLevel() {
  // Raised before the reopening, since the new screen reads the current level as it builds.
  _dataManager->setCurrentLevel(_dataManager->currentLevel() + 1);
  reopenPanel();
}

// Callers do nothing after this: once it returns, the board, HUD and tutorial pointers may already
// be empty.
void GamePanel::reopenPanel() {
  // The director destroys this screen inside the send; it stays alive until the send returns.
  const auto keepAlive = self();
  dispatchFlowEvent(GameFlowEvent::OPEN_GAME_PANEL, false, false);
}

void GamePanel::recordSurplusMoves() const {
  _dataManager->setNumSurplusMovesOnLevelEnd(_dataManager->numSurplusMoves());
}

// Each gameplay ends once; an end without an open gameplay is not reported.
void GamePanel::saveGameEnded(const EndState& outcome) {
  if (!isGameplayOpen()) return;
  const auto& player = _dataManager->playerData();
  // Outcomes are told apart by address, so callers must pass the shared EndState objects
  // themselves; a copy would match no branch. A quit changes neither the won nor the lost count.
  if (&outcome == &EndState::Succeeded()) {
    player->setNumLevelsWonThisSession(player->numLevelsWonThisSession() + 1);
  } else if (&outcome == &EndState::Failed()) {
    player->setNumLevelsLostThisSession(player->numLevelsLostThisSession() + 1);
    player->setNumLevelsLostUntilRescueMovesAd(player->numLevelsLostUntilRescueMovesAd() - 1);
  }
  auto analytics = _gameContext->analyticsManager();
  analytics->endGamePlay(AnalyticsProperties::gameplayID, levelName(), _dataManager->score(), outcome,
                         _dataManager->goalCriteria()->makeEndGamePayload());
  if (&outcome == &EndState::Succeeded() && _dataManager->currentLevel() == GameProperties::NUM_LEVELS)
    analytics->customEvent(CONTENT_COMPLETE, true);
  // Cleared only after the reports have used the id, and before onWonLevel(), so whatever that
  // sets off finds the gameplay closed.
  AnalyticsProperties::gameplayID.clear();
  if (&outcome == &EndState::Succeeded()) _dataManager->onWonLevel();
}

// Without parameters the event carries an empty value and didWinLevel has no effect.
void GamePanel::dispatchFlowEvent(const char* type, bool withParams, bool didWinLevel) {
  GameFlowEvent event(type, false, withParams ? std::any(getLevelAndBoardParams(didWinLevel)) : std::any());
  _gameContext->eventBus()->dispatchDisplayEvent(event);
}

void GamePanel::destroy() {
  if (_isDestroyed) return;
  // Set before anything is taken down, so timer, touch and purchase calls that come in meanwhile
  // return early.
  _isDestroyed = true;
  // Booked while the board and goals are still in place for the report. A win has already cleared
  // the id, so leaving during its party is not a quit.
  if (_gameState != STATE_GAME_OVER && _dataManager && _board && isGameplayOpen()) {
    recordSurplusMoves();
    saveGameEnded(EndState::Quit());
  }
  stopListening();
  for (auto* layer : {&_uiOverFUEUILayer, &_tilesOverFUEUILayer})
    if (*layer) {
      (*layer)->removeFromParent(true);
      layer->reset();
    }
  // Each member is emptied before its part is destroyed, so a call coming back from that part
  // finds null, not a half-destroyed object. The HUD must go before the board, whose extra-moves
  // effect may still send a last refresh.
  if (const auto backs = std::exchange(_gridSpaceBacks, nullptr)) backs->destroy();
  if (const auto fue = std::exchange(_fueUI, nullptr)) fue->destroy();
  if (const auto hud = std::exchange(_gameUI, nullptr)) hud->destroy();
  if (const auto board = std::exchange(_board, nullptr)) board->destroy();
  if (const auto party = std::exchange(_partyEffects, nullptr)) party->destroy();
  // Takes back the registration made in buildElements(), so the goals no longer refer to this
  // screen.
  if (_dataManager) _dataManager->goalCriteria()->setGamePanel(nullptr);
  BaseGamePanel::destroy();
}

}  // namespace pelloria
