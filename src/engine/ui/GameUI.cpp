/*
 * Draws the heads-up display of a level and passes button presses on to the board and the event
 * bus. A display is created empty, then initialize copies the board's services, builds the parts
 * and subscribes to events; onStartNewGame later fills in the level's text, attaches the moves
 * layer and lays things out. Positions are offsets from the grid's corners, so the moves placard
 * and the goal placards follow the grid. Change events from the data manager end in
 * updateMovesText and updateScoreText, while the owner calls the goal, hint and banner methods
 * directly. Teardown goes through destroy, which sets a flag that many methods test before
 * touching released parts.
 */
#include "engine/ui/GameUI.h"

#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "engine/Board.h"
#include "engine/IFUEUI.h"
#include "engine/IGamePanel.h"
#include "engine/model/GridGeometry.h"
#include "engine/ui/CalloutArrow.h"
#include "engine/ui/GoalCriterionTextField.h"
#include "engine/ui/GoalPlacardLayout.h"
#include "engine/ui/LevelWonBanner.h"
#include "engine/ui/MergeChart.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/TweenEngine.h"
#include "util/GameUtility.h"

namespace pelloria {
namespace {

constexpr double DESIGN_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double DESIGN_HEIGHT = ScreenProperties::ORIGINAL_DIMENSIONS.y;
constexpr float PLACEMAT_WIDTH = 160;
constexpr float PLACEMAT_HEIGHT = 100;
constexpr double PLACEMAT_LEFT = -14;   // from the grid's left
constexpr double PLACEMAT_BOTTOM = -16;  // from the grid's top
// Follows from the two placemat constants: -14 + 160 / 2 = 66. Change it together with them, or
// the name and the counter drift off the middle of the back.
constexpr double MOVES_CENTRE = 66;     // the placemat's centre line, from the grid's left
constexpr double GOALS_GAP = 4;          // between placards, and between them and the HUD's other parts
constexpr double GOALS_RIGHT = 17;       // from the grid's right: where a lone placard's back ends
constexpr double GOALS_BOTTOM = -17;     // from the grid's top
constexpr double HAT_INSET_X = 28;
constexpr double HAT_INSET_Y = 4;
constexpr float HAT_SCALE = 0.8f;
constexpr float BUTTON_SCALE = 0.64f;
constexpr float DISABLED_ALPHA = 0.3f;
constexpr double UNDO_RIGHT_MARGIN = 80;
constexpr double PAUSE_RIGHT_MARGIN = 6;
constexpr double BUTTON_BOTTOM_MARGIN = 2;
constexpr float RELEASE_TO_UNDO_WIDTH = 420;
constexpr float RELEASE_TO_UNDO_HEIGHT = 240;
constexpr double RELEASE_TO_UNDO_RISE = 20;
constexpr double TWANG_ROTATION = 0.8;
constexpr double TWANG_TIME = 1.8;
// Both ends are inclusive, so the chart appears on levels 3, 4, 5 and 6.
constexpr int FIRST_CHART_LEVEL = 3;
constexpr int LAST_CHART_LEVEL = 6;

std::shared_ptr<QorTextField> makeText(double width, double height, std::string text, const char* font, double size,
                                       const char* hAlign, const char* vAlign) {
  auto field = QorTextField::create(width, height, std::move(text), font, size, 0xFFFFFF);
  field->setHAlign(hAlign);
  field->setVAlign(vAlign);
  field->setTouchable(false);
  return field;
}

// The name is read when the images are built and nothing swaps them afterwards, so hard mode must
// already be settled in the data manager when initialize runs.
const char* placematName(const DataManager& data) {
  return data.isHardMode() ? "movesGoalsBackR_dark" : "movesGoalsBackR_light";
}

}  // namespace

// Uses new because the constructor is protected, which std::make_shared cannot reach. The
// shared_ptr must own the object before initialize runs, since listen and tween hand out
// weak_from_this.
std::shared_ptr<GameUI> GameUI::create() { return std::shared_ptr<GameUI>(new GameUI()); }

// The board's services must hold a data manager, as the builders dereference it without a check.
// The panel and the board are kept as weak pointers, so this display does not keep them alive and
// has to lock them at each use.
void GameUI::initialize(const std::shared_ptr<IGamePanel>& gamePanel, const std::shared_ptr<platform::Sprite>& hudLayer,
                        const std::shared_ptr<Board>& board) {
  _gamePanel = gamePanel;
  _board = board;
  _hudLayer = hudLayer;
  _services = board->services().objects;
  // _services is this object's own copy, so filling in the default engine leaves the board's
  // services unchanged. The banner and the chart below take the engine by reference and need it to
  // be set.
  if (!_services.tweens) _services.tweens = &platform::TweenEngine::shared();
  _bus = board->services().bus;
  _dataManager = board->services().dataManager;
  buildHudLayer();
  buildScorePlacard();
  buildMovesLayer();
  buildReleaseToUndo();
  buildButtons();
  auto textures = std::const_pointer_cast<ITextureManager>(_services.textureManager);
  _levelWonBanner = LevelWonBanner::create(textures, *_services.tweens,
                                           _services.random ? *_services.random : RandomSource::standard());
  addChild(_levelWonBanner);
  _calloutArrow = engine::CalloutArrow::create(textures, _services.tweens);
  addChild(_calloutArrow);
  _mergeChart = MergeChart::create(textures, _services.soundManager, *_services.tweens);
  // Refuses to open the chart in the middle of a tile drag; with the board gone there is no drag
  // to protect and it may open. The this-> is needed because the parameter named board hides the
  // method.
  _mergeChart->setCanOpen([this] {
    const auto dragged = this->board();
    return !dragged || !dragged->tileDragging();
  });
  addChild(_mergeChart);
  // Comes after the building steps because it subscribes to the buttons and to the merge chart,
  // which must exist by then.
  listen();
}

void GameUI::buildHudLayer() {
  _goalsLabel = makeText(300, 32, "Goals:", FontTypes::GOLD, 28, "left", "top");
  _hudLayer->addChild(_goalsLabel);
  _levelLabel = makeText(DESIGN_WIDTH, 100, "", FontTypes::WITH_SHADOW_SMALL, 24, "center", "top");
  _levelLabel->setAlpha(0.9f);
  _levelLabel->setY(7);
  _hudLayer->addChild(_levelLabel);
  _scoreLayer = platform::Sprite::create();
  _hudLayer->addChild(_scoreLayer);
  _goalsLayer = platform::Sprite::create();
  _hudLayer->addChild(_goalsLayer);
}

// Kept up to date but never attached: this game shows no score.
void GameUI::buildScorePlacard() {
  _scorePlacemat = _services.imageOrEmpty(placematName(*_dataManager));
  _scorePlacemat->setPivotX(_scorePlacemat->width());
  _scorePlacemat->setPivotY(_scorePlacemat->height());
  _scorePlacemat->setX(static_cast<float>(_services.grid().gridX() + _services.grid().gridWidth() + 20));
  _scorePlacemat->setY(static_cast<float>(_services.grid().gridY() + PLACEMAT_BOTTOM));
  _scoreName = makeText(100, 60, "Score", FontTypes::WITH_SHADOW_SMALL, 22, "center", "top");
  _scoreLabel = makeText(500, 50, "0", FontTypes::WITH_SHADOW, 32, "center", "center");
}

// Builds the layer without attaching it to a parent; onStartNewGame puts it in the HUD layer. The
// coordinates are set later by positionElements.
void GameUI::buildMovesLayer() {
  _movesLayer = platform::Sprite::create();
  _movesPlacemat = _services.imageOrEmpty(placematName(*_dataManager));
  // Anchored at its bottom-right corner, then mirrored: it reaches right from its position.
  _movesPlacemat->setPivotX(_movesPlacemat->width());
  _movesPlacemat->setPivotY(_movesPlacemat->height());
  _movesLayer->addChild(_movesPlacemat);
  _movesName = makeText(100, 60, "Moves", FontTypes::WITH_SHADOW_SMALL, 24, "center", "top");
  // Half of the field's width of 100, so its x is the centre of the text. The counter below does
  // the same with 100 of 200, and its pivot y of 64 puts its y at the bottom of the box.
  _movesName->setPivotX(50);
  _movesLayer->addChild(_movesName);
  _movesLabel = makeText(200, 64, "", FontTypes::WITH_SHADOW, 46, "center", "center");
  _movesLabel->setPivotX(100);
  _movesLabel->setPivotY(64);
  _movesLayer->addChild(_movesLabel);
  // Needs _movesLayer and _movesPlacemat to exist, because the icon is added to the first and
  // placed from the second. The placemat's final size is not needed yet: the icon's position uses
  // the size constants.
  refreshHatIcon();
  _movesPlacemat->setWidth(PLACEMAT_WIDTH);
  _movesPlacemat->setHeight(PLACEMAT_HEIGHT);
  // Negates the scale that results from setting the width, so the mirroring keeps the 160 size and
  // must follow it.
  _movesPlacemat->setScaleX(-_movesPlacemat->scaleX());
}

// The back and the text are both centred on the sprite's origin, so the show and hide methods move
// the whole hint by its centre. It starts hidden, which is the state showReleaseToUndo expects.
void GameUI::buildReleaseToUndo() {
  _releaseToUndo = platform::Sprite::create();
  _releaseToUndo->setTouchable(false);
  const auto back = _services.imageOrEmpty("widePopupBack");
  platform::centrePivot(*back);
  back->setWidth(RELEASE_TO_UNDO_WIDTH);
  back->setHeight(RELEASE_TO_UNDO_HEIGHT);
  _releaseToUndo->addChild(back);
  const auto text = makeText(RELEASE_TO_UNDO_WIDTH, RELEASE_TO_UNDO_HEIGHT, "RELEASE\nto\nUNDO", FontTypes::WITH_SHADOW,
                             50, "center", "center");
  platform::centrePivot(*text, RELEASE_TO_UNDO_WIDTH, RELEASE_TO_UNDO_HEIGHT);
  _releaseToUndo->addChild(text);
  _releaseToUndo->setX(static_cast<float>(DESIGN_WIDTH / 2));
  addChild(_releaseToUndo);
  _releaseToUndo->setVisible(false);
}

// Without a texture manager the button is still created, with null textures, so the callers always
// get an object to position and subscribe to.
std::shared_ptr<platform::Button> GameUI::makeButton(const char* up, const char* down) {
  const auto& textures = _services.textureManager;
  auto button = platform::Button::create(textures ? textures->getTextureInAtlas(up) : nullptr,
                                         textures ? textures->getTextureInAtlas(down) : nullptr);
  button->setAlphaWhenDisabled(DISABLED_ALPHA);
  button->setScale(BUTTON_SCALE);
  addChild(button);
  return button;
}

void GameUI::buildButtons() {
  _undoButton = makeButton("undoButton_up", "undoButton_down");
  _pauseButton = makeButton("pauseButton_up", "pauseButton_down");
  // The width is read after makeButton has scaled the button. The margin is measured to the
  // button's right edge: a width of 64 puts the left edge 144 from the right of the design area.
  _undoButton->setX(static_cast<float>(DESIGN_WIDTH - UNDO_RIGHT_MARGIN - _undoButton->width()));
  _undoButton->setY(static_cast<float>(DESIGN_HEIGHT - BUTTON_BOTTOM_MARGIN - _undoButton->height()));
  _pauseButton->setX(static_cast<float>(DESIGN_WIDTH - PAUSE_RIGHT_MARGIN - _pauseButton->width()));
  _pauseButton->setY(static_cast<float>(DESIGN_HEIGHT - BUTTON_BOTTOM_MARGIN - _pauseButton->height()));
}

// The listeners are kept in members because stopListening must pass the same ones to remove them.
// Each carries a weak owner, so a subscription does not keep this object alive.
void GameUI::listen() {
  const std::weak_ptr<const void> owner = weak_from_this();
  _onScoreChanged = platform::makeListener([this](platform::Event&) { updateScoreText(); }, owner);
  _onMovesMadeChanged = platform::makeListener([this](platform::Event&) { updateMovesText(); }, owner);
  _onUndo = platform::makeListener([this](platform::Event&) { onUndoTriggered(); }, owner);
  _onPause = platform::makeListener([this](platform::Event&) { onPauseTriggered(); }, owner);
  _onMergeChartOpened = platform::makeListener([this](platform::Event&) { _calloutArrow->hide(); }, owner);
  _dataManager->addEventListener(GameEvent::SCORE_CHANGED, _onScoreChanged);
  _dataManager->addEventListener(GameEvent::NUM_MOVES_MADE_CHANGED, _onMovesMadeChanged);
  _undoButton->addEventListener(platform::Event::TRIGGERED, _onUndo);
  _pauseButton->addEventListener(platform::Event::TRIGGERED, _onPause);
  _mergeChart->addEventListener(GameEvent::MERGE_CHART_OPENED, _onMergeChartOpened);
}

// Tests each source for null, so it can also run on a display that was never initialized. It must
// run before destroy releases these members.
void GameUI::stopListening() {
  if (_dataManager) {
    _dataManager->removeEventListener(GameEvent::SCORE_CHANGED, _onScoreChanged);
    _dataManager->removeEventListener(GameEvent::NUM_MOVES_MADE_CHANGED, _onMovesMadeChanged);
  }
  if (_undoButton) _undoButton->removeEventListener(platform::Event::TRIGGERED, _onUndo);
  if (_pauseButton) _pauseButton->removeEventListener(platform::Event::TRIGGERED, _onPause);
  if (_mergeChart) _mergeChart->removeEventListener(GameEvent::MERGE_CHART_OPENED, _onMergeChartOpened);
}

void GameUI::onStartNewGame() {
  _calloutArrow->makeNotVisible();
  hideReleaseToUndo();
  _levelWonBanner->setVisible(false);
  // An allowance of zero or less means the level has no move limit, and the moves placard is
  // hidden.
  const bool hasMoveLimit = _dataManager->numMovesAllowed() > 0;
  _movesLayer->setVisible(hasMoveLimit);
  _movesPlacemat->setVisible(hasMoveLimit);
  updateMovesText();
  // The first attachment of the moves layer, and also what brings it back if addMovesLayerToSprite
  // had lifted it into another container.
  _hudLayer->addChild(_movesLayer);
  _goalsLabel->setVisible(false);
  const std::string number = std::to_string(_dataManager->currentLevel());
  // Hard mode wins over bonus: level 12 reads "level 12" with "HAT MODE!" on a second line in hard
  // mode, and "bonus level 12" on a bonus level otherwise.
  if (_dataManager->isHardMode()) _levelLabel->setText("level " + number + "\nHAT MODE!");
  else _levelLabel->setText(std::string(_dataManager->isBonusLevel() ? "bonus " : "") + "level " + number);
  // Must follow the label's setText, since goalsRoom measures that text: a second line pushes the
  // top of the goals' room down.
  positionElements();
  showMergeChartOnItsLevels();
}

// Hides the chart first, so the early return for bonus levels leaves it hidden whatever their
// number. Level 3 shows it, level 7 does not.
void GameUI::showMergeChartOnItsLevels() {
  _mergeChart->setVisible(false);
  if (_dataManager->isBonusLevel()) return;
  // Hides the two layers for this tutorial level; no method of this class shows them again.
  if (_dataManager->fueLevelID() == IFUEUI::LEVEL_LEVEL_1) {
    _scoreLayer->setVisible(false);
    _goalsLayer->setVisible(false);
  }
  const int level = _dataManager->currentLevel();
  if (level >= FIRST_CHART_LEVEL && level <= LAST_CHART_LEVEL) _mergeChart->setVisible(true);
}

void GameUI::positionElements() {
  const double gx = _services.grid().gridX();
  const double gy = _services.grid().gridY();
  // With the layer at the origin, its children's positions can be given directly in the grid's
  // coordinates.
  _movesLayer->setX(0);
  _movesLayer->setY(0);
  _movesPlacemat->setX(static_cast<float>(gx + PLACEMAT_LEFT));
  _movesPlacemat->setY(static_cast<float>(gy + PLACEMAT_BOTTOM));
  _movesName->setX(static_cast<float>(gx + MOVES_CENTRE));
  _movesName->setY(static_cast<float>(gy - 108));
  _movesLabel->setX(static_cast<float>(gx + MOVES_CENTRE));
  _movesLabel->setY(static_cast<float>(gy - 23));
  refreshHatIcon();
  placeGoalCriterionTexts();
}

// Replaces the whole list and lays it out at once. The placards are not added to a layer here, and
// the previous ones are let go without being destroyed.
void GameUI::setGoalCriterionTexts(GoalCriterionTexts texts) {
  _goalCriterionTexts = std::move(texts);
  placeGoalCriterionTexts();
}

// With the grid at x 100, y 200 and 400 wide, the room runs from x 250 (100 - 14 + 160 + 4) to 517
// and ends at y 183. A label at y 7 whose text ends 40 lower gives a top of 51. A label without
// text bounds counts as having no height.
platform::Rectangle GameUI::goalsRoom() {
  const double gx = _services.grid().gridX();
  const std::optional<platform::Rectangle> label = _levelLabel->textBounds();
  const double top = _levelLabel->y() + (label ? label->bottom() : 0) + GOALS_GAP;
  const double left = gx + PLACEMAT_LEFT + PLACEMAT_WIDTH + GOALS_GAP;
  const double right = gx + _services.grid().gridWidth() + GOALS_RIGHT;
  const double bottom = _services.grid().gridY() + GOALS_BOTTOM;
  return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
          static_cast<float>(bottom - top)};
}

void GameUI::placeGoalCriterionTexts() {
  if (_isDestroyed) return;
  constexpr double width = GoalCriterionTextField::BACK_WIDTH;
  constexpr double height = GoalCriterionTextField::BACK_HEIGHT;
  const auto spots =
      GoalPlacardLayout::arrange(static_cast<int>(_goalCriterionTexts.size()), goalsRoom(), width, height, GOALS_GAP);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    GoalCriterionTextField& placard = *_goalCriterionTexts[i];
    const double scale = spots[i].scale;
    // The back is centred on (its x, 0) of the placard.
    placard.setScale(static_cast<float>(scale));
    // Turns the wanted right and bottom edges into the placard's own position. For a back 80 wide
    // and 40 high, centred at x 10, a scale of 0.5 and a spot at right 300, bottom 200 give x =
    // 300 - 0.5 * 50 = 275 and y = 200 - 10 = 190.
    placard.setX(static_cast<float>(spots[i].right - scale * (placard.back()->x() + width / 2)));
    placard.setY(static_cast<float>(spots[i].bottom - scale * height / 2));
  }
}

// Shows the full hat if the level's hard mode was completed before, or once the panel has reached
// the post-game cascade or game over. The repeated calls from updateGoalCriteriaTexts are what let
// the icon change during play.
void GameUI::refreshHatIcon() {
  if (!_dataManager->isHardMode()) return;
  const auto& levels = _dataManager->levelsData()->levels();
  const int level = _dataManager->currentLevel();
  // The level number is used directly as an index, so the range is tested first; a number outside
  // the list counts as not earned.
  bool earned = level >= 0 && level < static_cast<int>(levels.size()) && levels[level]->didCompleteHardMode();
  if (const auto panel = _gamePanel.lock()) {
    const std::string& state = panel->gameState();
    earned = earned || state == IGamePanel::STATE_POST_GAME_CASCADE || state == IGamePanel::STATE_GAME_OVER;
  }
  // Builds a new image only the first time or when the answer changes, so frequent calls cost
  // little. The position below is set on each call because the placemat may have moved.
  if (!_hatIcon || earned != _cachedDidCompleteHardMode) {
    if (_hatIcon) _hatIcon->removeFromParent(true);
    _cachedDidCompleteHardMode = earned;
    _hatIcon = _services.imageOrEmpty(earned ? "hatIconOnButton" : "hatIconOnButtonEmpty");
    platform::centrePivot(*_hatIcon);
    _movesLayer->addChild(_hatIcon);
  }
  // The placemat reaches right from its position and up from it.
  _hatIcon->setX(static_cast<float>(_movesPlacemat->x() + PLACEMAT_WIDTH - HAT_INSET_X));
  _hatIcon->setY(static_cast<float>(_movesPlacemat->y() - PLACEMAT_HEIGHT + HAT_INSET_Y));
  _hatIcon->setScaleX(-HAT_SCALE);
  _hatIcon->setScaleY(HAT_SCALE);
}

void GameUI::setMovesText(int numMoves) {
  _movesLabel->setText(std::to_string(numMoves));
  // The comparison is strict: 5 moves stay white, 4 turn gold and wobble. The colour is set both
  // ways, so a count that climbs back to 5 turns white again.
  const bool isFew = numMoves < FEW_MOVES;
  _movesLabel->setColor(isFew ? FEW_MOVES_COLOR : MOVES_COLOR);
  if (isFew) tweenTwangMovesLabel();
}

void GameUI::updateMovesText() {
  if (_isDestroyed || !_dataManager) return;
  setMovesText(_dataManager->numMovesLeft());
}

void GameUI::tweenTwangMovesLabel() {
  // Stops a wobble still running, so two tweens never fight over the rotation when moves follow
  // quickly. Each wobble then starts from the same angle and settles at 0.
  _services.tweens->killTweensOf(_movesLabel.get());
  _movesLabel->setRotation(static_cast<float>(TWANG_ROTATION));
  tween(_movesLabel, TWANG_TIME, {.properties = {{"rotation", 0}}, .ease = platform::Easing::elasticOut});
}

void GameUI::updateScoreText() {
  if (_isDestroyed) return;
  _scoreLabel->setText(GameUtility::addCommas(_dataManager->score()));
}

// Adds the layer's offset to the label's, because the label's own position is relative to the
// layer.
double GameUI::movesUIX() const { return _movesLayer->x() + _movesLabel->x(); }
double GameUI::movesUIY() const { return _movesLayer->y() + _movesLabel->y(); }

void GameUI::updateGoalCriteriaTexts() {
  if (_isDestroyed) return;
  for (const auto& text : _goalCriterionTexts) text->updateLabel();
  refreshHatIcon();
}

bool GameUI::checkAreCriteriaFulfilled() {
  bool fulfilled = false;
  if (!_goalCriterionTexts.empty()) {
    // Refreshes the labels before judging them, so what the player sees matches the result. The
    // loop below stops at the first goal that is not met.
    updateGoalCriteriaTexts();
    fulfilled = true;
    for (const auto& text : _goalCriterionTexts) {
      if (!text->checkIfFulfilled()) {
        fulfilled = false;
        break;
      }
    }
  }
  // Written on each call, false included, so an earlier true does not linger in the data manager.
  _dataManager->setAreAllGoalsFulfilled(fulfilled);
  return fulfilled;
}

void GameUI::showReleaseToUndo() {
  // Calls made while the hint is showing are ignored, so its entrance does not restart.
  if (_isDestroyed || _releaseToUndo->visible()) return;
  const double middle = _services.grid().gridY() + _services.grid().gridHeight() / 2.0;
  _releaseToUndo->setY(static_cast<float>(middle + RELEASE_TO_UNDO_RISE));
  _releaseToUndo->setVisible(true);
  // For a grid whose middle is at y 300, the hint rises from 320 to 300. Hiding it from there
  // carries it on up to 280 as it fades.
  tween(_releaseToUndo, RELEASE_TO_UNDO_TIME, {.properties = {{"alpha", 1}, {"y", middle}}});
}

void GameUI::hideReleaseToUndo() {
  if (_isDestroyed || !_releaseToUndo->visible()) return;
  // Ends an entrance still in progress, which would otherwise pull y and alpha the other way
  // during the fade.
  _services.tweens->killTweensOf(_releaseToUndo.get());
  tween(_releaseToUndo, RELEASE_TO_UNDO_TIME,
        {.properties = {{"alpha", 0}, {"y", _releaseToUndo->y() - RELEASE_TO_UNDO_RISE}},
         .onComplete = [this] { makeReleaseToUndoNotVisible(); }});
}

void GameUI::makeReleaseToUndoNotVisible() { _releaseToUndo->setVisible(false); }

void GameUI::onUndoTriggered() {
  const auto target = board();
  // A second finger on the button while the first drags a tile must not undo under it.
  if (!target || target->tileDragging()) return;
  _services.playSound("ButtonClick");
  target->undoLastMove();
}

void GameUI::onPauseTriggered() {
  const auto target = board();
  // Unlike undo, pausing still works when the board is gone; only a drag in progress blocks it.
  if (target && target->tileDragging()) return;
  _services.playSound("ButtonClick");
  GameFlowEvent event(GameFlowEvent::OPEN_OPTIONS_POPUP);
  if (_bus) _bus->dispatchDisplayEvent(event);  // last: the director opens a popup over us
}

void GameUI::onInputDown(double, double) {
  if (_mergeChart && _mergeChart->isOpen()) _mergeChart->close();
}

// A missing chart counts as closed, so play is allowed before initialize and after destroy.
bool GameUI::isGameplayAllowed() const { return !_mergeChart || !_mergeChart->isOpen(); }

void GameUI::hideUndoAndPauseButtons() {
  _undoButton->setVisible(false);
  _pauseButton->setVisible(false);
}

void GameUI::showLevelWonBanner() {
  _levelWonBanner->appear(_services.grid());
  // Takes away undo once the level is won; the pause button stays as it was.
  _undoButton->setVisible(false);
}

void GameUI::addMovesLayerToSprite(const std::shared_ptr<platform::DisplayObjectContainer>& container) {
  if (container) container->addChild(_movesLayer);
}

// Passes a weak reference to this object as the tween's owner, so a running tween does not keep
// the display alive.
void GameUI::tween(const std::shared_ptr<platform::DisplayObject>& target, double duration, platform::TweenVars vars) {
  _services.tween(target, duration, std::move(vars), weak_from_this());
}

void GameUI::destroy() {
  if (_isDestroyed) return;
  // Set before the teardown starts, so a second destroy returns at once and update calls arriving
  // meanwhile do nothing.
  _isDestroyed = true;
  // Leaving the parent may drop the last outside reference. This local one keeps the object alive
  // until the method has finished.
  const auto keepAlive = sharedFromThis();
  stopListening();
  // Covers the two targets this class animates. It must happen while the targets and the engine
  // are still held, before the resets below.
  if (_services.tweens) {
    if (_movesLabel) _services.tweens->killTweensOf(_movesLabel.get());
    if (_releaseToUndo) _services.tweens->killTweensOf(_releaseToUndo.get());
  }
  if (_calloutArrow) _calloutArrow->destroy();
  if (_mergeChart) _mergeChart->destroy();
  if (_levelWonBanner) _levelWonBanner->destroy();
  for (const auto& text : _goalCriterionTexts) text->destroy();
  _goalCriterionTexts.clear();
  // The list type is spelled out because the members are pointers to different classes and need a
  // common base. The moves texts, placemat and hat are not listed, being children of the moves
  // layer.
  for (const auto& object : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
           _goalsLabel, _levelLabel, _scoreLayer, _goalsLayer, _movesLayer, _scorePlacemat, _scoreName, _scoreLabel,
           _releaseToUndo, _undoButton, _pauseButton}) {
    if (object) {
      object->removeFromParent();
      object->dispose();
    }
  }
  _calloutArrow.reset();
  _mergeChart.reset();
  _levelWonBanner.reset();
  _goalsLabel.reset();
  _levelLabel.reset();
  _movesName.reset();
  _movesLabel.reset();
  _movesPlacemat.reset();
  _hatIcon.reset();
  _scoreName.reset();
  _scoreLabel.reset();
  _scorePlacemat.reset();
  _goalsLayer.reset();
  _scoreLayer.reset();
  _movesLayer.reset();
  _pauseButton.reset();
  _undoButton.reset();
  _releaseToUndo.reset();
  // The HUD layer was handed in from outside, so it is released here without being detached or
  // disposed.
  _hudLayer.reset();
  _dataManager.reset();
  _bus.reset();
  _services = {};
  _gamePanel.reset();
  _board.reset();
  // Comes last, after the own parts are gone; keepAlive still holds the object during this call.
  removeFromParent(true);
}

}  // namespace pelloria
