/*
 * Shows and sounds a tile board whose rules run in _game. Input, time and level plans go into the
 * game, and each outcome comes back through GameSide as a call on this class, which then brings
 * the tiles, glass panes, particles and sounds into step with the model. _tileById turns a model
 * id into its tile, while _tiles lists the tiles on screen. GameSide also answers the game's
 * questions from the data manager and the host. initialize() must run before play, since it makes
 * the layers, particle manager and drag owner that the callbacks use.
 */
#include "engine/Board.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "constants/Colors.h"
#include "constants/MoveFailTypes.h"
#include "core/Logger.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "engine/IBoardHost.h"
#include "engine/IFUEUI.h"
#include "engine/effects/MamaMatchTile.h"
#include "engine/effects/ParticleManager.h"
#include "engine/effects/SpeechBubble.h"
#include "engine/effects/TextBurst.h"
#include "engine/model/BoardGameListener.h"
#include "engine/model/BoardGameQuestions.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/DivisibleTile.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"
#include "engine/utils/LevelMaker.h"
#include "engine/utils/LevelPlanReader.h"
#include "events/AchievementEvent.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr int LAST_LEVEL_WITH_BUBBLES = 5;
constexpr int LAST_LEVEL_WITH_LIMITED_BUBBLES = 10;
constexpr int MAX_LIMITED_BUBBLES = 2;
constexpr double FEEDBACK_DELAY_MERGE = 0.3;
constexpr double FEEDBACK_DELAY_MAMA_MATCH = 0.1;
constexpr double BABY_TILE_SPARKS_DELAY = 0.3;
constexpr int FEEDBACK_MILD = 0;
constexpr int FEEDBACK_EXCITED = 1;
constexpr std::array<const char*, 10> MILD_WORDS = {"nice.",   "sweet.", "cool.",  "so cool.", "yes.",
                                                    "lovely.", "snazzy.", "tasty.", "groovy.",  "boom."};
constexpr std::array<const char*, 10> EXCITED_WORDS = {"awesome!", "beautiful!", "fabulous!", "fantastico!",
                                                       "sublime!", "shiny!",     "delicious!", "sha-bang!",
                                                       "wha-pah!", "spicy!"};
constexpr const char* GROOVY = "groovy.";

}  // namespace

// The board answers its game from the running level and its host, and plays each call.
class Board::GameSide final : public BoardGameListener, public BoardGameQuestions {
 public:
  explicit GameSide(Board& board) : _board(board) {}

  bool isPostGame() const override { return _board.isPostGameCascade(); }
  LessonRules::Lesson lesson() const override { return LevelPlanReader::lessonOf(data().fueLevelID()); }
  int tutorialSection() const override {
    const auto to = _board.host();
    return to ? to->tutorialSection() : 0;
  }
  // Copies the host's scripted move into a plain value, so the rules hold no pointer to the
  // tutorial's object. Without a host or a current move the answer is empty.
  std::optional<SweetMove> sweetMove() const override {
    const auto sweetMove = _board.currentSweetMove();
    if (!sweetMove) return std::nullopt;
    return SweetMove{sweetMove->tileLoc(), sweetMove->path(), sweetMove->futureTileLoc(),
                     sweetMove->futureTileGridSize(), sweetMove->doShowPathWhenDraggingTile()};
  }
  double score() const override { return data().score(); }
  int movesMade() const override { return data().numMovesMade(); }
  void setMovesMade(int moves) override { data().setNumMovesMade(moves); }
  int mamaMatchesMade() const override { return data().mamaMatchesMade(); }
  void setMamaMatchesMade(int made) override { data().setMamaMatchesMade(made); }

  void cellsLaid() override { _board.cellsLaid(); }
  void added(const TileAddedEvent& added) override { _board.added(added); }
  void leftOut(int size) override { _board.leftOut(size); }
  void removed(int id) override { _board.removed(id); }
  void lessonFellShort(const char* what, int placed, int wanted) override {
    _board.lessonFellShort(what, placed, wanted);
  }
  void openingRefused() override { _board.openingRefused(); }
  void cellsOpened() override { _board.cellsOpened(); }
  void pressed() override { _board.pressed(); }
  void held(int id) override { _board.held(id); }
  void fingerOverUndoArea(bool isOver) override { _board.fingerOverUndoArea(isOver); }
  void stepped(const TileDrag::Result& step) override { _board.stepped(step); }
  void refused(const TileDrag::Result& step) override { _board.refused(step); }
  void highlightsHidden() override { _board.highlightsHidden(); }
  void pairShown(const PairShownEvent& pair) override { _board.pairShown(pair); }
  void forcedStepped(bool willLandInPlace) override { _board.forcedStepped(willLandInPlace); }
  void stepFinished(std::optional<bool> isForcedPathShown) override { _board.stepFinished(isForcedPathShown); }
  void released(const DragFollower::Released& released) override { _board.released(released); }
  void forcedReleasedInPlace() override { _board.forcedReleasedInPlace(); }
  void dragReleased(int id) override { _board.dragReleased(id); }
  void fingerLifted() override { _board.fingerLifted(); }
  void merged(const MergeEvent& merge) override { _board.merged(merge); }
  void mamaMatched(const MergeEvent& merge) override { _board.mamaMatched(merge); }
  void matchesQueued(const MatchesQueuedEvent& queued) override { _board.matchesQueued(queued); }
  void matchesFound() override { _board.matchesFound(); }
  void hit(const DamageEvent& hit) override { _board.hit(hit); }
  void cleared(const TileClearedEvent& cleared) override { _board.cleared(cleared); }
  void sequenceEnding() override { _board.sequenceEnding(); }
  void sequenceEnded() override { _board.sequenceEnded(); }
  void undoEnabled(bool isEnabled) override { _board.undoEnabled(isEnabled); }
  void undoing() override { _board.undoing(); }
  void undone() override { _board.undone(); }

 private:
  DataManager& data() const { return *_board._services.dataManager; }

  Board& _board;
};

// The board needs a shared owner from the start, because its entry points call sharedFromThis() to
// stay alive while they run.
std::shared_ptr<Board> Board::create(Services services) { return std::shared_ptr<Board>(new Board(std::move(services))); }

// _game is built from *_geometry and *_side, so both must be declared before it in the class:
// members are initialised in declaration order, whatever the order of this list. The random
// source's default is set only in the body, so the game must not draw a number while it is being
// constructed.
Board::Board(Services services)
    : _geometry(std::make_shared<GridGeometry>()),
      _pace(std::make_shared<double>(1)),
      _services(std::move(services)),
      _side(std::make_unique<GameSide>(*this)),
      _game(*_geometry, [this] { return random01(); }, *_side, *_side) {
  // Objects made from _services.objects get this board's own geometry and pace, so a caller's
  // values for these two are overwritten. The random source and tween engine are only filled in
  // when the caller gave none.
  _services.objects.geometry = _geometry;
  _services.objects.pace = _pace;
  if (!_services.random) _services.random = &RandomSource::standard();
  if (!_services.objects.tweens) _services.objects.tweens = &platform::TweenEngine::shared();
}

Board::~Board() = default;

// ---------------------------------------------------------------------------------------------
// Life

void Board::initialize(const std::shared_ptr<IBoardHost>& host) {
  _host = host;
  // The owner handed to delayed sounds. held() replaces it at each drag, but matches queued before
  // the first drag need one too.
  _dragOwner = std::make_shared<const char>();
  _particleManager = std::make_unique<ParticleManager>();
  _particleManager->initialize(std::static_pointer_cast<Board>(sharedFromThis()));
  _game.forget();
  _mergedTilesToAdd.clear();
  // Later children draw in front, so the glass covers the tiles and the particle layer, added
  // last, covers both.
  _tileLayer = platform::Sprite::create();
  addChild(_tileLayer);
  _glassLayer = platform::Sprite::create();
  addChild(_glassLayer);

  _levelBuildError = LevelMaker::makeLayoutAndTiles(host, *this, _services.dataManager->currentLevel());
  // A failed build does not stop the set-up: the text stays in _levelBuildError and the remaining
  // steps run, so the layers exist in either case.
  if (!_levelBuildError.empty()) Logger::log("The level cannot be built", _levelBuildError);

  for (const auto& tile : _tiles) tile->fallAsleepImmediately();
  for (const auto& layer : {_tileLayer, _glassLayer}) {
    layer->setX(static_cast<float>(geometry().gridX()));
    layer->setY(static_cast<float>(geometry().gridY()));
  }
  // Made only after the level is built, so nothing may draw into it during the build. The
  // whileBuilding checks in makeMergedTileToAdd() and mamaMatched() keep text bursts away until
  // then.
  _particleLayer = platform::Sprite::create();
  addChild(_particleLayer);
  _fueTileForcedToDrag = nullptr;
  _game.ready();
  // Set last, so play starts from zero whatever the build did to the score.
  _services.dataManager->setScore(0);
}

void Board::update(double, double elapsedSeconds) {
  // A callback during the tick may make the last owner let go of the board; this reference keeps
  // it alive until the method returns.
  const auto keepAlive = sharedFromThis();
  // Cleared before the tick, so each of these three sounds plays at most once between two updates,
  // however many hits or refused steps arrive, including those that come from input in between.
  _didPlayGlassHitSoundThisTick = false;
  _didPlayWallHitSoundThisTick = false;
  _didPlaySwapFailSoundThisTick = false;
  _game.tick(elapsedSeconds);
  // A tile's update never changes the list, but stay safe.
  _tileWalk.forEach(_tiles, [elapsedSeconds](const auto& tile) { tile->update(elapsedSeconds); });
  // Checked because destroy() drops the manager, and a callback during the tick may have called
  // it.
  if (_particleManager) _particleManager->update();
}

// Moves only the rules on: tiles and particles get no update, and the once-per-tick sound flags
// keep their state.
void Board::advanceClock(double elapsedSeconds) {
  const auto keepAlive = sharedFromThis();
  _game.tick(elapsedSeconds);
}

void Board::destroy() {
  // removeFromParent() at the end can drop the last outside owner, so the board holds itself until
  // then.
  const auto keepAlive = sharedFromThis();
  _isDestroyed = true;
  _game.stop();
  destroyAllLevelSpecificThings();
  _host.reset();
  if (_particleManager) _particleManager->destroy();
  _particleManager.reset();
  _game.rules().forgetUndo();
  removeFromParent(true);
}

void Board::destroyAllLevelSpecificThings() {
  _fueTileForcedToDrag = nullptr;
  _tileDragging = nullptr;
  // Dropping the owner silences merge sounds still waiting in the tween engine; their callbacks
  // hold a bare pointer to this board.
  _dragOwner.reset();
  // The list is moved out before any tile is destroyed, so code that a tile's destroy() sets off
  // finds no tiles to walk. The glass panes below go the same way.
  const auto tiles = std::move(_tiles);
  _tiles.clear();
  for (const auto& tile : tiles) tile->destroy();
  _mergedTilesToAdd.clear();
  _game.forget();
  // The model and _tileById are emptied together, because tileAt() uses a model id as an index
  // into _tileById and an id left behind would point past its end.
  _game.rules().model().clear();
  _tileById.clear();
  const auto glass = std::move(_glassSpaces);
  _glassSpaces.clear();
  for (const auto& pane : glass) pane->destroy();
  for (auto* layer : {&_glassLayer, &_tileLayer, &_particleLayer}) {
    if (*layer) (*layer)->removeFromParent(true);
    layer->reset();
  }
}

// ---------------------------------------------------------------------------------------------
// The host and the bus

bool Board::isPostGameCascade() const {
  const auto to = host();
  return to && to->isPostGameCascade();
}

// Takes the payload as std::any, since each achievement type carries its own struct or none.
// Without a bus the event is dropped, so callers need no check.
void Board::dispatchAchievement(const char* type, std::any data) const {
  if (!_services.bus) return;
  AchievementEvent event(type, std::move(data));
  _services.bus->dispatchDisplayEvent(event);
}

void Board::playSound(const std::string& id, double volume) const { _services.objects.playSound(id, volume); }

int Board::levelNum() const { return _services.dataManager->currentLevel(); }

// ---------------------------------------------------------------------------------------------
// Cells and tiles

const std::shared_ptr<Tile>& Board::tileAt(int col, int row) const {
  // The method returns a reference, so an empty cell needs a null pointer that outlives the call.
  // A reference to a real tile points into _tileById and goes stale when that vector grows or the
  // tile is dropped; callers that remove tiles take a copy first.
  static const std::shared_ptr<Tile> none;
  const int id = _model.tileAt(col, row);
  return id == BoardModel::NO_TILE ? none : _tileById[id];
}

std::vector<std::shared_ptr<GlassSpace>>::const_iterator Board::findGlass(int col, int row) const {
  return std::find_if(_glassSpaces.begin(), _glassSpaces.end(),
                      [col, row](const auto& glass) { return glass->col() == col && glass->row() == row; });
}

GlassSpace* Board::glassAt(int col, int row) const {
  const auto found = findGlass(col, row);
  return found == _glassSpaces.end() ? nullptr : found->get();
}

// Returns -1 when the cell holds no tile, as getTileSizeFromGridSpace() does.
int Board::getTileColorFromGridSpace(int col, int row) const {
  const auto& tile = tileAt(col, row);
  return tile ? tile->myColor() : -1;
}

int Board::getTileSizeFromGridSpace(int col, int row) const {
  const auto& tile = tileAt(col, row);
  return tile ? tile->size() : -1;
}

double Board::random01() { return _services.random->next(); }

int Board::screenPosToGridLocX(double x) const {
  return geometry().colAt(x);
}

int Board::screenPosToGridLocY(double y) const {
  return geometry().rowAt(y);
}

void Board::layLevel(const LevelPlan& plan) {
  const auto keepAlive = sharedFromThis();
  _game.build(plan);
}

void Board::cellsLaid() { showGlassOfModel(); }

void Board::leftOut(int size) {
  Logger::log("A specific tile at a random place found no free cells; left out, size", size);
}

// Cells the model does not have are ignored. A negative strength is stored as 0, and showGlass()
// then only takes the old pane away: with -1 the model holds 0 and nothing is drawn.
void Board::addGlassSpace(int col, int row, int strength) {
  if (!_model.cell(col, row)) return;
  _game.rules().model().setGlass(col, row, std::max(0, strength));
  showGlass(col, row, strength);
}

void Board::showGlassOfModel() {
  for (int col = 0; col < _model.cols(); ++col)
    for (int row = 0; row < _model.rows(); ++row)
      if (const int strength = _model.cell(col, row)->glass; strength > 0) showGlass(col, row, strength);
}

void Board::showGlass(int col, int row, int strength) {
  hideGlass(col, row);  // one glass per cell
  if (strength <= 0) return;
  auto glass = GlassSpace::create(_services.objects);
  glass->initialize(col, row, strength);
  _glassSpaces.push_back(glass);
  _glassLayer->addChild(std::move(glass));
}

void Board::hideGlass(int col, int row) {
  const auto found = findGlass(col, row);
  if (found == _glassSpaces.end()) return;
  // A copy, not a reference: it keeps the pane alive after the erase so that destroy() can still
  // run on it.
  const auto glass = *found;
  _glassSpaces.erase(found);
  glass->destroy();
}

std::shared_ptr<Tile> Board::addTile(int col, int row, int color, int size, bool isVertical, int generation,
                                     bool isMovable, int numToxins) {
  auto tile = Tile::create(_services.objects);
  tile->initialize(col, row, color, size, isVertical, false, generation, isMovable, numToxins);
  return addAlreadyInitializedTile(std::move(tile));
}

std::shared_ptr<Tile> Board::replaceTile(int col, int row, int color, int size, bool isVertical, int generation,
                                         bool isMovable, int numToxins) {
  // The old tile goes before the new one is tried, so a refused replacement leaves the cell empty
  // and returns null.
  if (const auto tile = tileAt(col, row)) removeTile(tile);
  return addTile(col, row, color, size, isVertical, generation, isMovable, numToxins);
}

// A tile that would reach off the board or onto an unplayable cell is refused: the board never
// holds a tile outside its cells.
std::shared_ptr<Tile> Board::addAlreadyInitializedTile(std::shared_ptr<Tile> tile) {
  // _replaced is a scratch list kept between calls, so it must be emptied before put() adds the
  // ids of the tiles that the new one displaces.
  _replaced.clear();
  const int id = _game.rules().model().put(tile->col(), tile->row(), tile->value(), _replaced);
  return showTile(std::move(tile), id, _replaced);
}

// Puts a tile on screen under the id the model gave it. The model has already accepted or refused
// the tile by now, so only the display changes here. Callers must expect null: a refused tile is
// logged and destroyed.
std::shared_ptr<Tile> Board::showTile(std::shared_ptr<Tile> tile, int id, const std::vector<int>& replaced) {
  if (id == BoardModel::NO_TILE) {
    Logger::log("A tile off the playable cells was refused at column", tile->col(), "row", tile->row());
    tile->destroy();
    return nullptr;
  }
  _tileLayer->addChild(tile);
  tile->setId(id);
  _tiles.push_back(tile);
  // Ids serve as indexes, so the vector grows to fit the newest: with 10 slots, id 12 makes it 13
  // long and leaves null pointers in between.
  if (static_cast<int>(_tileById.size()) <= id) _tileById.resize(static_cast<std::size_t>(id) + 1);
  _tileById[id] = tile;
  // The model has already let these go, so they leave the screen only; removeTile() would ask the
  // model a second time.
  for (const int other : replaced) dropTile(other);
  return tile;
}

std::shared_ptr<Tile> Board::showNewTile(const TileAddedEvent& added) {
  return showTile(makeTileObject(added.col, added.row, added.value), added.id, added.replaced);
}

// Picks the display class by the value's kind and leaves the object outside every layer and list,
// which showTile() takes care of. Both new tiles and the redraw after an undo come through here.
std::shared_ptr<Tile> Board::makeTileObject(int col, int row, const TileValue& value) const {
  switch (value.kind) {
    case TileValue::Kind::Wall: {
      auto wall = DestructibleTile::create(_services.objects);
      wall->initializeAsDestructibleTile(col, row, value.size, value.isVertical, value.strength);
      return wall;
    }
    case TileValue::Kind::Divisible: {
      auto tile = DivisibleTile::create(_services.objects);
      tile->initializeAsDivisibleTile(col, row, value.size, value.isVertical);
      return tile;
    }
    case TileValue::Kind::Regular: break;
  }
  auto tile = Tile::create(_services.objects);
  tile->initialize(col, row, value.color, value.size, value.isVertical, false, value.generation, value.isMovable,
                   value.numToxins);
  return tile;
}

// Removes the tile from the model and then from the screen. For a tile the rules have already
// removed, dropTile() alone is the right call.
void Board::removeTile(const std::shared_ptr<Tile>& tile) {
  const int id = tile->id();
  _game.rules().model().remove(id);
  dropTile(id);
}

// Takes a tile off the screen without touching the model. Ids out of range and slots already
// emptied are ignored, so dropping the same id twice is harmless.
void Board::dropTile(int id) {
  if (id <= BoardModel::NO_TILE || id >= static_cast<int>(_tileById.size())) return;
  const auto tile = std::move(_tileById[id]);  // the board may hold the last reference
  if (!tile) return;
  // The find must succeed: showTile() enters each tile in both _tiles and _tileById, and this
  // method takes it out of both. A tile held in _tileById alone would make this erase at end(),
  // which is undefined.
  _tiles.erase(std::find(_tiles.begin(), _tiles.end(), tile));
  tile->destroy();
}

void Board::makeAllTilesFallAsleep() {
  for (const auto& tile : _tiles) tile->fallAsleep();
}

// A tile the rules added: a merge's was drawn when its merge was found, the others are drawn now.
void Board::added(const TileAddedEvent& added) {
  switch (added.source) {
    case TileAddedEvent::Source::Made: {
      // Tiles wait here in the order merged() prepared them, so the rules must add made tiles in
      // the same order as they announced the merges. An added tile without a waiting one would
      // read the front of an empty queue.
      auto made = std::move(_mergedTilesToAdd.front());
      _mergedTilesToAdd.pop_front();
      showTile(std::move(made), added.id, added.replaced);
      return;
    }
    case TileAddedEvent::Source::Refill: playRefill(added); return;
    case TileAddedEvent::Source::Appearing:
      if (const auto tile = showNewTile(added))
        tile->animateInPart1(added.delay, MIN_TIME_BETWEEN_CHECK_FOR_MATCHES_REGULAR);
      return;
    case TileAddedEvent::Source::Level:
    case TileAddedEvent::Source::Piece:
    case TileAddedEvent::Source::Placed: showNewTile(added); return;
  }
}

// ---------------------------------------------------------------------------------------------
// Drag

void Board::onInputDown(double x, double y) {
  const auto keepAlive = sharedFromThis();
  _game.press(x, y);
}

// Each tile notes its cell at the press, because released() sends them all back there when the
// drag is cancelled.
void Board::pressed() {
  for (const auto& tile : _tiles) tile->rememberColAndRowBeforeMove();
}

void Board::held(int id) {
  const auto& tile = _tileById[id];
  _tileDragging = tile;
  _dragOwner = std::make_shared<const char>();  // whatever an earlier drag scheduled stays silent
  tile->onStartDraggingMe();
  // Adding a child again moves it to the front, so the held tile is drawn over the others.
  _tileLayer->addChild(tile);
  tell(&IBoardHost::onDragStarted);
}

void Board::onInputMove(double x, double y) {
  const auto keepAlive = sharedFromThis();
  _game.move(x, y);
}

void Board::fingerOverUndoArea(bool isOver) { tell(&IBoardHost::onDragOverUndoArea, isOver); }

// The tiles the step moved ease to their new cells in the order they moved.
void Board::moveTilesOfStep(const TileDrag::Result& step) {
  // Every tile records its present cell before any of them moves, not just those in the step,
  // because refused() goes on to tell all of them to go back.
  for (const auto& each : _tiles) {
    each->setColBeforeSwap(each->col());
    each->setRowBeforeSwap(each->row());
  }
  for (const auto& moved : step.moved) {
    Tile& tile = *_tileById[moved.id];
    tile.setCol(moved.col);
    tile.setRow(moved.row);
    tile.easeToNewLocation();
  }
}

void Board::stepped(const TileDrag::Result& step) { moveTilesOfStep(step); }

void Board::highlightsHidden() { tell(&IBoardHost::onHighlightsHidden); }

// The bar at the seam: at the first tile's bottom cell for a pair along a column, else at its
// right cell.
void Board::pairShown(const PairShownEvent& pair) {
  const auto& first = _tileById[pair.firstId];
  // The last cell is the first one plus the extent less one: a tile at row 2 that is 2 cells high
  // has its bottom cell at row 2 + 2 - 1 = 3. The final argument tells the host which of the two
  // directions applies.
  if (pair.alongColumn)
    tell(&IBoardHost::onCellHighlighted, first->col(), first->row() + first->gridHeight() - 1, first, true);
  else
    tell(&IBoardHost::onCellHighlighted, first->col() + first->gridWidth() - 1, first->row(), first, false);
}

void Board::forcedStepped(bool willLandInPlace) { tell(&IBoardHost::onForcedTileStepped, willLandInPlace); }

void Board::stepFinished(std::optional<bool> isForcedPathShown) {
  playSound("TileSwap", SWAP_SOUND_VOLUME);
  // An empty optional means there is no news about the forced path, and the host hears nothing. A
  // false value is news and is passed on.
  if (isForcedPathShown) tell(&IBoardHost::onForcedPathShown, *isForcedPathShown);
}

// The moves ease as far as they went, then every tile goes back; a bubble names the reason on
// the blamed tile, else the tiles in the way shake.
void Board::refused(const TileDrag::Result& step) {
  moveTilesOfStep(step);
  const auto blamed = _tileById[step.blamed];
  for (const auto& tile : _tiles) tile->onMoveTileInDirectionFail(tile == _tileDragging);
  // Comparing through string_view compares the text; two plain char pointers would be compared by
  // address.
  if (step.refusal == std::string_view(MoveFailTypes::TOO_SMALL)) {
    if (isBubbleShownOnThisLevel()) addSpeechBubbleToTile(blamed, step.refusal);
  } else {
    shakeTilesPreventingTileDraggingMove(step.dx, step.dy);
  }
  // A finger pushing against an obstacle can be refused many times between updates, so the flag
  // lets the sound through once until update() clears it.
  if (!_didPlaySwapFailSoundThisTick) {
    playSound("TileSwapFail", SWAP_SOUND_VOLUME);
    _didPlaySwapFailSoundThisTick = true;
  }
}

// Levels 1 to 5 show the bubble whatever the count, levels 6 to 10 only while the count is at most
// 2, and later levels never. Level 0 and below are ruled out first, as they would otherwise pass
// the first test.
bool Board::isBubbleShownOnThisLevel() const {
  const int level = levelNum();
  const int shown = _services.dataManager->numBullySpeechBubblesAppeared();
  return level > 0 && (level <= LAST_LEVEL_WITH_BUBBLES ||
                       (level <= LAST_LEVEL_WITH_LIMITED_BUBBLES && shown <= MAX_LIMITED_BUBBLES));
}

void Board::shakeTilesPreventingTileDraggingMove(int dx, int dy) {
  const auto& held = *_tileDragging;
  // Each cell of the held tile is looked up one step ahead: with the tile at column 3, row 4, a
  // cell offset of (1, 0) and dx = 1, the cell checked is column 5, row 4. A wide tile also meets
  // its own cells this way, hence the test against _tileDragging.
  for (const auto& cell : held.relativeSpacesOccupied()) {
    const auto& other = tileAt(held.col() + cell.x + dx, held.row() + cell.y + dy);
    if (other && other != _tileDragging) other->shakeMeFromPreventingTileDraggingMove(dx, dy);
  }
}

void Board::addSpeechBubbleToTile(const std::shared_ptr<Tile>& tile, const char* reason) {
  // A tile that already has a bubble keeps it. Otherwise the bubbles on other tiles are told to
  // disappear first, so that one reason at a time is named.
  if (!tile || tile->speechBubble()) return;
  for (const auto& other : _tiles)
    if (other->speechBubble()) other->speechBubble()->disappear();
  _tileLayer->addChild(tile);
  auto bubble = SpeechBubble::create(_services.objects, _services.dataManager);
  bubble->initialize(tile, reason);
}

void Board::onInputUp(double x, double y) {
  const auto keepAlive = sharedFromThis();
  _game.release(x, y);
}

void Board::released(const DragFollower::Released& released) {
  if (released.isCancelled)
    for (const auto& tile : _tiles) tile->revertToSpaceBeforeMoveBegan();
  playSound("TileRelease");
  // Only a release without a move puts the tiles to sleep here; after a move that is left to
  // sequenceEnded().
  if (released.isMove) dispatchAchievement(AchievementEvent::ON_TILE_RELEASED);
  else makeAllTilesFallAsleep();
}

void Board::forcedReleasedInPlace() {
  // The forced tile is kept when tell() returns false, so it is let go only after the host has
  // been told.
  if (!tell(&IBoardHost::onForcedDragReleasedInPlace)) return;
  _fueTileForcedToDrag = nullptr;
}

void Board::dragReleased(int) {
  // The member is emptied before the tile and the host hear of the release, so whatever they call
  // back finds no drag under way. The id is not needed, as the held tile is already known here.
  const auto tile = std::move(_tileDragging);
  _tileDragging = nullptr;
  if (tile) tile->onStopDraggingMe();
  tell(&IBoardHost::onDragReleased);
}

void Board::fingerLifted() { tell(&IBoardHost::onInputUp); }

// ---------------------------------------------------------------------------------------------
// Matching

bool Board::checkForMatches(bool isReal) {
  const auto keepAlive = sharedFromThis();
  return _game.check(isReal);
}

void Board::merged(const MergeEvent& merge) {
  // Each tile of the match is given its own target point before matchesQueued() calls onMatch() on
  // it.
  for (const auto& part : merge.parts) {
    const auto& tile = _tileById[part.id];
    tile->mergeXPos = part.mergeX;
    tile->mergeYPos = part.mergeY;
  }
  // An ordinary merge prepares its new tile and reports its achievements right away. A mama match
  // makes no new tile, only a caption, and its achievements wait for mamaMatched().
  if (!merge.isMamaMatch) {
    makeMergedTileToAdd(merge);
    dispatchMergeAchievements(merge);
    return;
  }
  const TileValue& made = merge.made;
  playSound("Poof");
  playSound("Sparkles");
  auto caption = MamaMatchTile::create(_services.objects, isPostGameCascade());
  caption->initialize(merge.col, merge.row, made.color, made.size, made.isVertical, merge.isStacked, made.generation,
                      made.isMovable, made.numToxins);
  // A build skips every grow-in, and the caption leaves only after its own: it goes at once.
  if (tweenFactor() > 0) _tileLayer->addChild(caption);
  else caption->destroy();
}

void Board::makeMergedTileToAdd(const MergeEvent& merge) {
  const TileValue& made = merge.made;
  auto tile = Tile::create(_services.objects);
  tile->initialize(merge.col, merge.row, made.color, made.size, made.isVertical, merge.isStacked, made.generation,
                   made.isMovable, made.numToxins);
  // The tile is not on screen yet and has no id; added() shows it once the rules have placed it in
  // the model.
  _mergedTilesToAdd.push_back(tile);
  // Merges that make a size below 3 get no words, size 3 gets a mild one and larger sizes an
  // excited one. A build shows none at all.
  if (made.size < 3 || merge.whileBuilding) return;
  const double d = geometry().tileDiameter();
  // Centred across the tile and 0.8 of a cell above its middle. With cells of 50, a 2 by 2 tile at
  // column 2, row 3 gives x = (2 + 1) * 50 = 150 and y = (3 + 1) * 50 - 40 = 160, measured from
  // the grid's corner.
  addFeedbackTextBurstAt((merge.col + tile->gridWidth() / 2.0) * d,
                         (merge.row + tile->gridHeight() / 2.0) * d - 0.8 * d,
                         made.size == 3 ? FEEDBACK_MILD : FEEDBACK_EXCITED, FEEDBACK_DELAY_MERGE, made.color);
}

// The caption's word, then the host hears of it.
void Board::mamaMatched(const MergeEvent& merge) {
  const TileValue& made = merge.made;
  const double d = geometry().tileDiameter();
  const int width = geometry().getTileGridWidthFromSize(made.size, made.isVertical);
  const int height = geometry().getTileGridHeightFromSize(made.size, made.isVertical);
  // Centred across the tile but only a quarter of the way down. With cells of 50, a 2 by 2 tile at
  // column 1, row 2 gives x = 50 + 50 = 100 and y = 100 + 25 = 125.
  if (!merge.whileBuilding)
    addFeedbackTextBurstAt(merge.col * d + width * d / 2, merge.row * d + height * d / 4, FEEDBACK_EXCITED,
                           FEEDBACK_DELAY_MAMA_MATCH, made.color);
  // The host is told before the achievements go out, and they are skipped when tell() returns
  // false.
  if (!tell(&IBoardHost::onMamaMatch)) return;
  dispatchAchievement(AchievementEvent::ON_MAMA_MATCH_MADE,
                      AchievementEvent::MamaMatch{levelNum(), Colors::getColorName(made.color), made.size});
  // A mama match also counts as a merge, so the general merge events follow its own.
  dispatchMergeAchievements(merge);
}

void Board::dispatchMergeAchievements(const MergeEvent& merge) const {
  const std::string colorName = Colors::getColorName(merge.made.color);
  dispatchAchievement(AchievementEvent::ON_ANY_MERGE_MADE, AchievementEvent::Merge{colorName});
  if (!merge.made.isMovable)
    dispatchAchievement(AchievementEvent::ON_MERGE_LOCKED_TILE,
                        AchievementEvent::LockedMerge{levelNum(), colorName, merge.isMamaMatch});
}

void Board::matchesQueued(const MatchesQueuedEvent& queued) {
  for (const int id : queued.ids) _tileById[id]->onMatch();
  if (queued.whileBuilding) return;
  // The sound starts a little before the tiles clear; max() turns a clearing nearer than that lead
  // into a delay of zero, not a negative one. The callback holds a bare this, so _dragOwner is
  // what silences it when a new drag begins or the level is torn down.
  _services.objects.tweens->delayedCall(std::max(0.0, queued.clearsIn - MERGE_SOUND_LEAD),
                                        [this, merges = queued.mergesThisMove] { playMergeSoundEffect(merges); },
                                        _dragOwner);
}

void Board::matchesFound() { tell(&IBoardHost::onMatchesFound); }

void Board::playMergeSoundEffect(int mergesThisMove) {
  if (isPostGameCascade()) return;
  // Each further merge in a move plays the next numbered sound, and from MAX_MERGE_SOUND on the
  // last one repeats, so no name beyond the numbered set is asked for.
  playSound("sfx_tile_match" + std::to_string(std::min(mergesThisMove, MAX_MERGE_SOUND)),
            MERGE_SOUND_VOLUME);
  playSound("TileMerge");
}

void Board::addFeedbackTextBurstAt(double x, double y, int kind, double delay, int color) {
  const int tutorial = _services.dataManager->fueLevelID();
  // The first two tutorial levels show no words, and so can never report the groovy achievement
  // either.
  if (tutorial == IFUEUI::LEVEL_LEVEL_1 || tutorial == IFUEUI::LEVEL_LEVEL_2) return;
  const auto& words = kind == FEEDBACK_MILD ? MILD_WORDS : EXCITED_WORDS;
  // A look's draw: the word (and the achievement that follows it) never moves the rules' draws.
  const auto pick =
      std::min(words.size() - 1, static_cast<std::size_t>(_services.objects.random01() * words.size()));
  // With ten words, a draw of 0.37 gives index 3. The min() above holds a draw of exactly 1, which
  // would give 10, to the last index, 9.
  const std::string word = words[pick];
  auto burst = TextBurst::create(*_services.objects.tweens, _geometry);
  // The caller's point is measured from the grid's corner, but the particle layer is not moved
  // there as the tile layer is, so the tile layer's offset is added.
  burst->initialize(TextBurst::SCORE_REGULAR, x + _tileLayer->x(), y + _tileLayer->y(), word, delay, color, false);
  _particleLayer->addChild(burst);
  // The word stands only in the mild list, so only a merge that makes a size 3 tile can set this
  // off.
  if (word == GROOVY) dispatchAchievement(AchievementEvent::ON_GROOVY);
}

void Board::updateBoardStats() {
  _game.rules().recount();
}

void Board::sequenceEnding() {
  const auto to = host();
  // Without a host the event still goes out, with default parameters.
  dispatchAchievement(AchievementEvent::ON_BOARD_UPDATE, to ? to->levelAndBoardParams() : LevelAndBoardParams{});
}

void Board::sequenceEnded() {
  if (!tell(&IBoardHost::onMergingSequenceFinish)) return;
  // During the post-game cascade the tiles are left awake between sequences.
  if (!isPostGameCascade()) makeAllTilesFallAsleep();
}

// ---------------------------------------------------------------------------------------------
// Clearing and refilling

void Board::hit(const DamageEvent& hit) {
  switch (hit.target) {
    case DamageEvent::Target::Glass: playGlassHit(hit); break;
    case DamageEvent::Target::Wall: playWallHit(hit); break;
    case DamageEvent::Target::Divisible: playDivisibleBreak(hit); break;
  }
}

// The sound comes first and does not depend on a pane being found. Whether the pane goes is
// decided by the rules' isBroken, not by the strength the pane itself counts.
void Board::playGlassHit(const DamageEvent& hit) {
  if (!_didPlayGlassHitSoundThisTick) {
    playSound("HitGlassSpace");
    _didPlayGlassHitSoundThisTick = true;
  }
  GlassSpace* glass = glassAt(hit.col, hit.row);
  if (!glass) return;
  // Particles start while the pane is still in place, before the damage changes it or hideGlass()
  // destroys it.
  _particleManager->onDoOneDamageToGridObject(*glass);
  glass->takeOneDamage();
  if (hit.isBroken) hideGlass(hit.col, hit.row);
}

void Board::playWallHit(const DamageEvent& hit) {
  if (!_didPlayWallHitSoundThisTick) {
    playSound("HitDestructibleTile");
    _didPlayWallHitSoundThisTick = true;
  }
  // The cast gives null both for an emptied slot and for a tile of another class, so one check
  // covers the two.
  auto* wall = dynamic_cast<DestructibleTile*>(_tileById[hit.id].get());
  if (!wall) return;
  _particleManager->onDoOneDamageToGridObject(*wall);
  wall->takeOneDamage();
  // A wall that still stands only shows the damage; dropping it and reporting its removal wait for
  // the hit that breaks it.
  if (!hit.isBroken) return;
  dropTile(hit.id);
  dispatchAchievement(AchievementEvent::ON_WALL_REMOVED, AchievementEvent::WallRemoved{levelNum()});
}

void Board::playDivisibleBreak(const DamageEvent& hit) {
  // A divisible tile goes at its first hit, so isBroken is not consulted. The particles need the
  // tile object and must therefore start before dropTile().
  if (const auto& tile = _tileById[hit.id]) _particleManager->onDoOneDamageToGridObject(*tile);
  dropTile(hit.id);
}

void Board::cleared(const TileClearedEvent& cleared) {
  // Particles and the achievement come once per cleared tile, however many toxins it carried, and
  // not at all during a build. The tile itself is dropped in every case.
  if (!cleared.whileBuilding && cleared.value.numToxins > 0) {
    if (const auto& tile = _tileById[cleared.id]) _particleManager->onKillOneToxin(*tile);
    dispatchAchievement(AchievementEvent::ON_TOXIN_REMOVED);
  }
  dropTile(cleared.id);
}

void Board::playRefill(const TileAddedEvent& added) {
  // The sparks wait 0.3 seconds longer than the tile's own delay: a tile due after 0.5 seconds
  // sparks at 0.8. A build shows none.
  if (!added.whileBuilding)
    _particleManager->onBabyTileAppear(added.col, added.row, added.value.color, added.delay + BABY_TILE_SPARKS_DELAY);
  if (const auto tile = showNewTile(added))
    tile->animateInPart1(added.delay, MIN_TIME_BETWEEN_CHECK_FOR_MATCHES_REGULAR);
}

// ---------------------------------------------------------------------------------------------
// Undo

void Board::undoLastMove() {
  const auto keepAlive = sharedFromThis();
  _game.undo();
}

void Board::undoEnabled(bool isEnabled) { tell(&IBoardHost::onUndoEnabled, isEnabled); }

void Board::undoing() {
  if (!tell(&IBoardHost::onUndo)) return;
  dispatchAchievement(AchievementEvent::ON_UNDO);
}

// Every tile and pane on screen goes; the model's come back in place at once.
void Board::undone() {
  while (!_tiles.empty()) dropTile(_tiles.back()->id());
  while (!_glassSpaces.empty()) hideGlass(_glassSpaces.back()->col(), _glassSpaces.back()->row());
  // With the factor at 0 the redrawn board appears without animation. It must go back to 1 once
  // the redraw is done, or later play would stay without animation too.
  setTweenFactor(0);
  for (const auto& placed : _model.tiles()) {
    // The model's own ids are reused, so ids the rules still hold lead to the new objects. Nothing
    // is replaced, as the model is already settled, hence the empty list.
    const auto tile = showTile(makeTileObject(placed.col, placed.row, placed.value), placed.value.id, {});
    if (tile && placed.value.kind == TileValue::Kind::Regular) tile->fallAsleepImmediately();
  }
  showGlassOfModel();
  setTweenFactor(1);
}

// ---------------------------------------------------------------------------------------------
// Tutorial

std::shared_ptr<const FUESweetMove> Board::currentSweetMove() const {
  const auto to = host();
  return to ? to->sweetMove() : nullptr;
}

void Board::FUELogic_forceSweetMoveTileToDrag() {
  switch (_game.forceSweetMove()) {
    case BoardGame::Forcing::Nothing: return;
    // This is the only outcome that changes _fueTileForcedToDrag; the other two leave it as it
    // was.
    case BoardGame::Forcing::Forced: _fueTileForcedToDrag = _tileById[_finger.forced()]; return;
    case BoardGame::Forcing::NoTileAtCell: {
      // A layout that does not fit its script: the player plays on unforced.
      const auto sweetMove = currentSweetMove();
      Logger::log("A sweet move names a cell without a tile; nothing is forced. Level", levelNum(), "column",
                  sweetMove->tileLoc().col, "row", sweetMove->tileLoc().row);
      return;
    }
  }
}

void Board::onFUENextButtonClicked(int currentFUESection, int currentFUEStep) {
  const auto keepAlive = sharedFromThis();
  _game.tap(currentFUESection, currentFUEStep);
}

void Board::lessonFellShort(const char* what, int placed, int wanted) {
  Logger::log("No sand cell is left for", what, "; placed", placed, "of", wanted, "on level", levelNum());
}

void Board::openingRefused() {
  Logger::log("The board cannot widen: it lacks the cells to open on level", levelNum());
}

void Board::cellsOpened() { tell(&IBoardHost::onCellsOpened, *this); }

// ---------------------------------------------------------------------------------------------
// Tutorial call-outs

void Board::FUE_calloutSweetMoveTiles(bool withBorder, bool overTutorialLayer) {
  const auto sweetMove = currentSweetMove();
  if (!sweetMove) return;
  FUE_calloutTileAt(sweetMove->tileLoc().col, sweetMove->tileLoc().row, withBorder, overTutorialLayer);
  // The second tile is optional; a move that names only the dragged tile calls out that one alone.
  if (const auto& other = sweetMove->otherTileLoc()) FUE_calloutTileAt(other->col, other->row, withBorder, overTutorialLayer);
}

// An empty cell is skipped. The highlight is given in every case, the border only on request, and
// the tile ends either over the tutorial layer or in front of its neighbours.
void Board::FUE_calloutTileAt(int col, int row, bool withBorder, bool overTutorialLayer) {
  const auto tile = tileAt(col, row);
  if (!tile) return;
  tile->addFUECalloutHighlight();
  if (withBorder) tile->addFUECalloutBorder();
  if (overTutorialLayer) liftOverFUELayer(tile);
  else _tileLayer->addChild(tile);  // in front of the other tiles
}

void Board::FUE_moveTileAtOverFUELayer(int col, int row) {
  if (const auto tile = tileAt(col, row)) liftOverFUELayer(tile);
}

// The layer sits at the grid origin as the tile layer does, so the tile keeps its place on
// screen. Without one the tile stays where it is.
void Board::liftOverFUELayer(const std::shared_ptr<Tile>& tile) {
  const auto to = host();
  // addChild() takes the tile out of the tile layer, as a display object has one parent at a time;
  // it stays in _tiles, so updates and lookups still reach it.
  if (const auto layer = to ? to->tilesOverTutorialLayer() : nullptr) layer->addChild(tile);
}

// Goes through every tile on the board, so the caller need not remember which ones were called
// out.
void Board::FUE_removeAllTileCalloutBorders() {
  for (const auto& tile : _tiles) tile->removeFUECalloutBorder();
}

void Board::FUE_removeAllTileCalloutHighlights() {
  for (const auto& tile : _tiles) tile->removeFUECalloutHighlight();
}

}  // namespace pelloria
