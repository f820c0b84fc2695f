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
#include "engine/model/GridGeometry.h"
#include "engine/model/LevelBuilder.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/DivisibleTile.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"
#include "engine/utils/LevelMaker.h"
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

std::shared_ptr<Board> Board::create(Services services) { return std::shared_ptr<Board>(new Board(std::move(services))); }

Board::Board(Services services)
    : _geometry(std::make_shared<GridGeometry>()), _pace(std::make_shared<double>(1)), _services(std::move(services)) {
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
  _particleManager = std::make_unique<ParticleManager>();
  _particleManager->initialize(std::static_pointer_cast<Board>(sharedFromThis()));
  _cascade.forget();
  _mergedTilesToAdd.clear();
  _tileLayer = platform::Sprite::create();
  addChild(_tileLayer);
  _glassLayer = platform::Sprite::create();
  addChild(_glassLayer);

  _levelBuildError = LevelMaker::makeLayoutAndTiles(host, *this, _services.dataManager->currentLevel());
  if (!_levelBuildError.empty()) Logger::log("The level cannot be built", _levelBuildError);

  for (const auto& tile : _tiles) tile->fallAsleepImmediately();
  for (const auto& layer : {_tileLayer, _glassLayer}) {
    layer->setX(static_cast<float>(geometry().gridX()));
    layer->setY(static_cast<float>(geometry().gridY()));
  }
  _particleLayer = platform::Sprite::create();
  addChild(_particleLayer);
  updateBoardStats();

  _fueTileForcedToDrag = nullptr;
  _finger.reset();
  _clock.stop();
  setIsUndoAvailable(false);
  _services.dataManager->setScore(0);
}

void Board::update(double, double elapsedSeconds) {
  const auto keepAlive = sharedFromThis();
  _didPlayGlassHitSoundThisTick = false;
  _didPlayWallHitSoundThisTick = false;
  _didPlaySwapFailSoundThisTick = false;
  advanceClock(elapsedSeconds);
  // A tile's update never changes the list, but stay safe.
  _tileWalk.forEach(_tiles, [elapsedSeconds](const auto& tile) { tile->update(elapsedSeconds); });
  if (_particleManager) _particleManager->update();
}

void Board::advanceClock(double elapsedSeconds) {
  const auto keepAlive = sharedFromThis();
  switch (_clock.tick(elapsedSeconds)) {
    case BoardClock::Due::Clear: onClearMatchedTiles(); break;
    case BoardClock::Due::Check: checkForMatches(true); break;
    case BoardClock::Due::Nothing: break;
  }
  if (!_isDestroyed && _clock.tickDragStep(elapsedSeconds)) moveTileDraggingTowardsMouse();
}

void Board::destroy() {
  const auto keepAlive = sharedFromThis();
  _isDestroyed = true;
  destroyAllLevelSpecificThings();
  _host.reset();
  if (_particleManager) _particleManager->destroy();
  _particleManager.reset();
  _rules.forgetUndo();
  removeFromParent(true);
}

void Board::destroyAllLevelSpecificThings() {
  _fueTileForcedToDrag = nullptr;
  _tileDragging = nullptr;
  _finger.reset();
  _dragOwner.reset();
  const auto tiles = std::move(_tiles);
  _tiles.clear();
  for (const auto& tile : tiles) tile->destroy();
  _mergedTilesToAdd.clear();
  _cascade.forget();
  _model.clear();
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

void Board::setIsUndoAvailable(bool value) {
  _isUndoAvailable = value;
  setUndoButtonEnabled(value);
}

void Board::setUndoButtonEnabled(bool value) const {
  tell(&IBoardHost::onUndoEnabled, value);
}

void Board::dispatchAchievement(const char* type, std::any data) const {
  if (!_services.bus) return;
  AchievementEvent event(type, std::move(data));
  _services.bus->dispatchDisplayEvent(event);
}

void Board::playSound(const std::string& id, double volume) const { _services.objects.playSound(id, volume); }

int Board::levelNum() const { return _services.dataManager->currentLevel(); }

void Board::hideAllGridSpaceBackHighlights() const {
  tell(&IBoardHost::onHighlightsHidden);
}

void Board::showHighlight(int col, int row, const std::shared_ptr<Tile>& tile, bool isVertical) const {
  tell(&IBoardHost::onCellHighlighted, col, row, tile, isVertical);
}

// ---------------------------------------------------------------------------------------------
// Cells and tiles

const std::shared_ptr<Tile>& Board::tileAt(int col, int row) const {
  static const std::shared_ptr<Tile> none;
  const int id = _model.tileAt(col, row);
  return id == BoardModel::NO_TILE ? none : _tileById[id];
}

GlassSpace* Board::glassAt(int col, int row) const {
  const auto found = std::find_if(_glassSpaces.begin(), _glassSpaces.end(),
                                  [col, row](const auto& glass) { return glass->col() == col && glass->row() == row; });
  return found == _glassSpaces.end() ? nullptr : found->get();
}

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
  LevelBuilder builder(_model, geometry(), _draws);
  builder.layCells(plan);
  for (int col = 0; col < _model.cols(); ++col)
    for (int row = 0; row < _model.rows(); ++row)
      if (const int strength = _model.cell(col, row)->glass; strength > 0) addGlassSpace(col, row, strength);
  builder.layTiles(plan, {.placed = [this](const TileAddedEvent& laid) { showNewTile(laid); },
                          .leftOut = [](int size) {
                            Logger::log("A specific tile at a random place found no free cells; left out, size", size);
                          }});
}

void Board::addGlassSpace(int col, int row, int strength) {
  if (!_model.cell(col, row)) return;
  removeGlassSpaceAt(col, row);  // one glass per cell
  if (strength <= 0) return;
  auto glass = GlassSpace::create(_services.objects);
  glass->initialize(col, row, strength);
  _glassSpaces.push_back(glass);
  _glassLayer->addChild(std::move(glass));
  _model.setGlass(col, row, strength);
}

void Board::removeGlassSpaceAt(int col, int row) {
  const auto found = std::find_if(_glassSpaces.begin(), _glassSpaces.end(),
                                  [col, row](const auto& glass) { return glass->col() == col && glass->row() == row; });
  if (found == _glassSpaces.end()) return;
  const auto glass = *found;
  _glassSpaces.erase(found);
  _model.setGlass(col, row, 0);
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
  if (const auto tile = tileAt(col, row)) removeTile(tile);
  return addTile(col, row, color, size, isVertical, generation, isMovable, numToxins);
}

// A tile that would reach off the board or onto an unplayable cell is refused: the board never
// holds a tile outside its cells.
std::shared_ptr<Tile> Board::addAlreadyInitializedTile(std::shared_ptr<Tile> tile) {
  _replaced.clear();
  const int id = _model.put(tile->col(), tile->row(), tile->value(), _replaced);
  return showTile(std::move(tile), id, _replaced);
}

std::shared_ptr<Tile> Board::showTile(std::shared_ptr<Tile> tile, int id, const std::vector<int>& replaced) {
  if (id == BoardModel::NO_TILE) {
    Logger::log("A tile off the playable cells was refused at column", tile->col(), "row", tile->row());
    tile->destroy();
    return nullptr;
  }
  _tileLayer->addChild(tile);
  tile->setId(id);
  _tiles.push_back(tile);
  if (static_cast<int>(_tileById.size()) <= id) _tileById.resize(static_cast<std::size_t>(id) + 1);
  _tileById[id] = tile;
  for (const int other : replaced) dropTile(other);
  return tile;
}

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

void Board::removeTile(const std::shared_ptr<Tile>& tile) {
  const int id = tile->id();
  _model.remove(id);
  dropTile(id);
}

void Board::dropTile(int id) {
  if (id <= BoardModel::NO_TILE || id >= static_cast<int>(_tileById.size())) return;
  const auto tile = std::move(_tileById[id]);  // the board may hold the last reference
  if (!tile) return;
  _tiles.erase(std::find(_tiles.begin(), _tiles.end(), tile));
  tile->destroy();
}

void Board::makeAllTilesFallAsleep() {
  for (const auto& tile : _tiles) tile->fallAsleep();
}

// ---------------------------------------------------------------------------------------------
// Drag

void Board::onInputDown(double x, double y) {
  const auto keepAlive = sharedFromThis();
  if (_tileDragging) onInputUp(_finger.lastX(), _finger.lastY());  // the up of that drag was lost
  _finger.press(x, y);
  for (const auto& tile : _tiles) tile->rememberColAndRowBeforeMove();
  if (!isIdle()) return;
  if (const int id = _finger.tileUnderFinger(); id != BoardModel::NO_TILE) setTileDragging(_tileById[id]);
}

void Board::setTileDragging(const std::shared_ptr<Tile>& tile) {
  if (!_finger.hold(tile->id())) return;
  _tileDragging = tile;
  _dragOwner = std::make_shared<const char>();  // whatever an earlier drag scheduled stays silent
  tile->onStartDraggingMe();
  _tileLayer->addChild(tile);
  tell(&IBoardHost::onDragStarted);
}

void Board::onInputMove(double x, double y) {
  if (!_tileDragging) return;
  const auto keepAlive = sharedFromThis();
  x = GridGeometry::saneCoordinate(x);
  y = GridGeometry::saneCoordinate(y);
  if (!tell(&IBoardHost::onDragOverUndoArea, _finger.isInUndoArea(x, y))) return;
  if (_finger.travel(x, y)) {
    _finger.beginRun();
    moveTileDraggingTowardsMouse();
  }
}

// One turn of the held tile's run towards the finger; the next waits on the board clock.
void Board::moveTileDraggingTowardsMouse() {
  const auto keepAlive = sharedFromThis();
  const DragFollower::Turn turn = _finger.turn();
  if (turn.step) attemptToMoveTileInDirection(*turn.step);
  if (_isDestroyed || !turn.goesOn) return;
  _finger.endTurn();
}

void Board::attemptToMoveTileInDirection(const DragFollower::Step& step) {
  if (step.isFirst) {
    setIsUndoAvailable(false);
    takeSnapshotOfBoard();
  }
  _lastMoveFailType.clear();
  for (const auto& each : _tiles) {
    each->setColBeforeSwap(each->col());
    each->setRowBeforeSwap(each->row());
  }
  if (playDragStep(_finger.take(step))) {
    hideAllGridSpaceBackHighlights();
    if (_isDestroyed) return;
    checkForMatches(false);
    if (_isDestroyed) return;
    if (_fueTileForcedToDrag && !tell(&IBoardHost::onForcedTileStepped, isForcedTileGoingToMatch())) return;
    playSound("TileSwap", SWAP_SOUND_VOLUME);
    if (const auto& path = _finger.forcedPath()) {
      const auto sweetMove = currentSweetMove();
      tell(&IBoardHost::onForcedPathShown, _finger.movesMade() < static_cast<int>(path->size()) && sweetMove &&
                                               sweetMove->doShowPathWhenDraggingTile());
    }
    return;
  }
  if (!_didPlaySwapFailSoundThisTick) {
    playSound("TileSwapFail", SWAP_SOUND_VOLUME);
    _didPlaySwapFailSoundThisTick = true;
  }
}

// The tiles the step moved ease to their new cells in the order they moved; on a refusal every
// tile then goes back. True for a step made.
bool Board::playDragStep(const TileDrag::Result& step) {
  for (const auto& moved : step.moved) {
    Tile& tile = *_tileById[moved.id];
    tile.setCol(moved.col);
    tile.setRow(moved.row);
    tile.easeToNewLocation();
  }
  if (step.isMade()) return true;
  onMoveTileInDirectionFail(step.refusal, _tileById[step.blamed]);
  return false;
}

void Board::onMoveTileInDirectionFail(const char* reason, const std::shared_ptr<Tile>& blamed) {
  _lastMoveFailType = reason;
  const auto keepBlamed = blamed;
  for (const auto& tile : _tiles) tile->onMoveTileInDirectionFail(tile == _tileDragging);
  if (reason == std::string_view(MoveFailTypes::TOO_SMALL)) {
    if (isBubbleShownOnThisLevel()) addSpeechBubbleToTile(keepBlamed, reason);
  } else {
    shakeTilesPreventingTileDraggingMove();
  }
}

bool Board::isBubbleShownOnThisLevel() const {
  const int level = levelNum();
  const int shown = _services.dataManager->numBullySpeechBubblesAppeared();
  return level > 0 && (level <= LAST_LEVEL_WITH_BUBBLES ||
                       (level <= LAST_LEVEL_WITH_LIMITED_BUBBLES && shown <= MAX_LIMITED_BUBBLES));
}

void Board::shakeTilesPreventingTileDraggingMove() {
  const auto& held = *_tileDragging;
  const int dx = _finger.triedX();
  const int dy = _finger.triedY();
  for (const auto& cell : held.relativeSpacesOccupied()) {
    const auto& other = tileAt(held.col() + cell.x + dx, held.row() + cell.y + dy);
    if (other && other != _tileDragging) other->shakeMeFromPreventingTileDraggingMove(dx, dy);
  }
}

void Board::addSpeechBubbleToTile(const std::shared_ptr<Tile>& tile, const char* reason) {
  if (!tile || tile->speechBubble()) return;
  for (const auto& other : _tiles)
    if (other->speechBubble()) other->speechBubble()->disappear();
  _tileLayer->addChild(tile);
  auto bubble = SpeechBubble::create(_services.objects, _services.dataManager);
  bubble->initialize(tile, reason);
}

void Board::onInputUp(double x, double y) {
  const auto keepAlive = sharedFromThis();
  x = GridGeometry::saneCoordinate(x);
  y = GridGeometry::saneCoordinate(y);
  if (_tileDragging) releaseTileDragging(x, y);
  _finger.clearMoves();
  tell(&IBoardHost::onInputUp);
}

// The model decides what the release makes of the drag; the tiles on screen follow.
void Board::releaseTileDragging(double x, double y) {
  const DragFollower::Released released = _finger.letGo(x, y, forcedGoal());
  if (released.isCancelled)
    for (const auto& tile : _tiles) tile->revertToSpaceBeforeMoveBegan();
  playSound("TileRelease");
  if (released.isMove) {
    dispatchAchievement(AchievementEvent::ON_TILE_RELEASED);
    if (released.isForcedInPlace) FUELogic_onReleaseForcedTileDraggingInCorrectPlace();
    if (_isDestroyed) return;
    DataManager& data = *_services.dataManager;
    data.setNumMovesMade(data.numMovesMade() + 1);
    setIsUndoAvailable(true);
    _cascade.startMove();
    checkForMatches(true);  // while the tile is still held: the pair that just traded goes first
  } else {
    makeAllTilesFallAsleep();
  }
  hideAllGridSpaceBackHighlights();
  const auto tile = std::move(_tileDragging);
  _tileDragging = nullptr;
  _finger.release();
  if (tile) tile->onStopDraggingMe();
  tell(&IBoardHost::onDragReleased);
}

// ---------------------------------------------------------------------------------------------
// Matching

bool Board::checkForMatches(bool isReal) {
  const auto keepAlive = sharedFromThis();
  if (!isReal) {
    for (const auto& pair : BoardMatcher(_model, geometry()).findPairs(_finger.heldForMatching())) {
      showPair(pair);
      if (_isDestroyed) break;
    }
    return false;
  }
  for (const auto& merge : _cascade.check(_finger.heldForMatching())) {
    for (const auto& part : merge.parts) {
      const auto& tile = _tileById[part.id];
      tile->mergeXPos = part.mergeX;
      tile->mergeYPos = part.mergeY;
    }
    onMerge(merge);
    if (_isDestroyed) return false;
  }
  const bool found = !_cascade.tilesToClear().empty();
  if (found) {
    setUndoButtonEnabled(false);
    for (const int id : _cascade.tilesToClear()) _tileById[id]->onMatch();
    if (_isMakingInitialBoardLayout) {
      onClearMatchedTiles();
      checkForMatches(true);
    } else {
      _cascade.schedule();
      _services.objects.tweens->delayedCall(std::max(0.0, _clock.timeUntilClearMatchedTiles() - MERGE_SOUND_LEAD),
                                            [this] { playMergeSoundEffect(); }, _dragOwner);
    }
  }
  if (found) {
    updateBoardStats();
    tell(&IBoardHost::onMatchesFound);
  } else {
    onMergingSequenceFinish();
  }
  return found;
}

// The bar at the seam: at the first tile's bottom cell for a pair along a column, else at its
// right cell.
void Board::showPair(const PairShownEvent& pair) const {
  const auto& first = _tileById[pair.firstId];
  if (pair.alongColumn) showHighlight(first->col(), first->row() + first->gridHeight() - 1, first, true);
  else showHighlight(first->col() + first->gridWidth() - 1, first->row(), first, false);
}

void Board::onMerge(const MergeEvent& merge) {
  if (merge.isMamaMatch) {
    onMamaMatch(merge);
  } else {
    makeMergedTileToAdd(merge);
  }
  if (_isDestroyed) return;
  const std::string colorName = Colors::getColorName(merge.made.color);
  dispatchAchievement(AchievementEvent::ON_ANY_MERGE_MADE, AchievementEvent::Merge{colorName});
  if (!merge.made.isMovable)
    dispatchAchievement(AchievementEvent::ON_MERGE_LOCKED_TILE,
                        AchievementEvent::LockedMerge{levelNum(), colorName, merge.isMamaMatch});
}

void Board::makeMergedTileToAdd(const MergeEvent& merge) {
  const TileValue& made = merge.made;
  auto tile = Tile::create(_services.objects);
  tile->initialize(merge.col, merge.row, made.color, made.size, made.isVertical, merge.isStacked, made.generation,
                   made.isMovable, made.numToxins);
  _mergedTilesToAdd.push_back(tile);
  if (made.size < 3) return;
  const double d = geometry().tileDiameter();
  addFeedbackTextBurstAt((merge.col + tile->gridWidth() / 2.0) * d,
                         (merge.row + tile->gridHeight() / 2.0) * d - 0.8 * d,
                         made.size == 3 ? FEEDBACK_MILD : FEEDBACK_EXCITED, FEEDBACK_DELAY_MERGE, made.color);
}

void Board::onMamaMatch(const MergeEvent& merge) {
  const TileValue& made = merge.made;
  playSound("Poof");
  playSound("Sparkles");
  auto caption = MamaMatchTile::create(_services.objects, isPostGameCascade());
  caption->initialize(merge.col, merge.row, made.color, made.size, made.isVertical, merge.isStacked, made.generation,
                      made.isMovable, made.numToxins);
  // A build skips every grow-in, and the caption leaves only after its own: it goes at once.
  if (tweenFactor() > 0) _tileLayer->addChild(caption);
  else caption->destroy();
  DataManager& data = *_services.dataManager;
  data.setMamaMatchesMade(data.mamaMatchesMade() + 1);
  setIsUndoAvailable(false);
  const double d = geometry().tileDiameter();
  addFeedbackTextBurstAt(merge.col * d + caption->gridWidth() * d / 2, merge.row * d + caption->gridHeight() * d / 4,
                         FEEDBACK_EXCITED, FEEDBACK_DELAY_MAMA_MATCH, made.color);
  if (!tell(&IBoardHost::onMamaMatch)) return;
  dispatchAchievement(AchievementEvent::ON_MAMA_MATCH_MADE,
                      AchievementEvent::MamaMatch{levelNum(), Colors::getColorName(made.color), made.size});
}

void Board::playMergeSoundEffect() {
  if (isPostGameCascade()) return;
  playSound("sfx_tile_match" + std::to_string(std::min(_cascade.mergesThisMove(), MAX_MERGE_SOUND)),
            MERGE_SOUND_VOLUME);
  playSound("TileMerge");
}

void Board::addFeedbackTextBurstAt(double x, double y, int kind, double delay, int color) {
  const int tutorial = _services.dataManager->fueLevelID();
  if (_isMakingInitialBoardLayout || tutorial == IFUEUI::LEVEL_LEVEL_1 || tutorial == IFUEUI::LEVEL_LEVEL_2) return;
  const auto& words = kind == FEEDBACK_MILD ? MILD_WORDS : EXCITED_WORDS;
  // A look's draw: the word (and the achievement that follows it) never moves the rules' draws.
  const auto pick =
      std::min(words.size() - 1, static_cast<std::size_t>(_services.objects.random01() * words.size()));
  const std::string word = words[pick];
  auto burst = TextBurst::create(*_services.objects.tweens, _geometry);
  burst->initialize(TextBurst::SCORE_REGULAR, x + _tileLayer->x(), y + _tileLayer->y(), word, delay, color, false);
  _particleLayer->addChild(burst);
  if (word == GROOVY) dispatchAchievement(AchievementEvent::ON_GROOVY);
}

void Board::updateBoardStats() {
  _rules.recount();
}

void Board::onMergingSequenceFinish() {
  updateBoardStats();
  const auto to = host();
  dispatchAchievement(AchievementEvent::ON_BOARD_UPDATE, to ? to->levelAndBoardParams() : LevelAndBoardParams{});
  FUELogic_onMergingSequenceFinish();
  setUndoButtonEnabled(_isUndoAvailable);
  if (!tell(&IBoardHost::onMergingSequenceFinish)) return;
  if (!isPostGameCascade()) makeAllTilesFallAsleep();
}

// ---------------------------------------------------------------------------------------------
// Clearing and refilling

void Board::onClearMatchedTiles() {
  std::vector<ClearEvent> events;
  _cascade.clear(!_isMakingInitialBoardLayout, events);
  std::size_t made = 0;
  for (const auto& event : events) {
    if (const auto* hit = std::get_if<DamageEvent>(&event)) playHit(*hit);
    else if (const auto* cleared = std::get_if<TileClearedEvent>(&event)) playCleared(*cleared);
    else playAdded(std::get<TileAddedEvent>(event), made);
  }
  _mergedTilesToAdd.clear();
  FUELogic_onClearMatchedTiles();
  addTilesInEmptySpaces();
}

void Board::playHit(const DamageEvent& hit) {
  switch (hit.target) {
    case DamageEvent::Target::Glass: playGlassHit(hit); break;
    case DamageEvent::Target::Wall: playWallHit(hit); break;
    case DamageEvent::Target::Divisible: playDivisibleBreak(hit); break;
  }
}

void Board::playGlassHit(const DamageEvent& hit) {
  if (!_didPlayGlassHitSoundThisTick) {
    playSound("HitGlassSpace");
    _didPlayGlassHitSoundThisTick = true;
  }
  GlassSpace* glass = glassAt(hit.col, hit.row);
  if (!glass) return;
  _particleManager->onDoOneDamageToGridObject(*glass);
  glass->takeOneDamage();
  if (hit.isBroken) removeGlassSpaceAt(hit.col, hit.row);
}

void Board::playWallHit(const DamageEvent& hit) {
  if (!_didPlayWallHitSoundThisTick) {
    playSound("HitDestructibleTile");
    _didPlayWallHitSoundThisTick = true;
  }
  auto* wall = dynamic_cast<DestructibleTile*>(_tileById[hit.id].get());
  if (!wall) return;
  _particleManager->onDoOneDamageToGridObject(*wall);
  wall->takeOneDamage();
  if (!hit.isBroken) return;
  dropTile(hit.id);
  dispatchAchievement(AchievementEvent::ON_WALL_REMOVED, AchievementEvent::WallRemoved{levelNum()});
}

void Board::playDivisibleBreak(const DamageEvent& hit) {
  if (const auto& tile = _tileById[hit.id]) _particleManager->onDoOneDamageToGridObject(*tile);
  dropTile(hit.id);
}

void Board::playCleared(const TileClearedEvent& cleared) {
  if (!_isMakingInitialBoardLayout && cleared.value.numToxins > 0) {
    if (const auto& tile = _tileById[cleared.id]) _particleManager->onKillOneToxin(*tile);
    dispatchAchievement(AchievementEvent::ON_TOXIN_REMOVED);
  }
  dropTile(cleared.id);
}

// A made tile was drawn when its merge was found; a piece is drawn now.
void Board::playAdded(const TileAddedEvent& added, std::size_t& made) {
  if (added.source == TileAddedEvent::Source::Made) showTile(_mergedTilesToAdd.at(made++), added.id, added.replaced);
  else showNewTile(added);
}

std::shared_ptr<Tile> Board::showNewTile(const TileAddedEvent& added) {
  return showTile(makeTileObject(added.col, added.row, added.value), added.id, added.replaced);
}

void Board::addTilesInEmptySpaces() { fillEmptyCells([this](int, int) { return randomTileColor(); }); }

void Board::fillEmptyCells(const BoardRefill::ColorAt& colorAt) {
  _cascade.fill(isPostGameCascade(), colorAt, [this](const TileAddedEvent& added) { playRefill(added); });
}

void Board::playRefill(const TileAddedEvent& added) {
  if (!_isMakingInitialBoardLayout)
    _particleManager->onBabyTileAppear(added.col, added.row, added.value.color, added.delay + BABY_TILE_SPARKS_DELAY);
  if (const auto tile = showNewTile(added))
    tile->animateInPart1(added.delay, MIN_TIME_BETWEEN_CHECK_FOR_MATCHES_REGULAR);
}

// ---------------------------------------------------------------------------------------------
// Undo

void Board::takeSnapshotOfBoard() { _rules.recordForUndo(); }

void Board::showRestoredTile(const BoardModel::PlacedTile& placed) {
  const auto tile = showTile(makeTileObject(placed.col, placed.row, placed.value), placed.value.id, {});
  if (tile && placed.value.kind == TileValue::Kind::Regular) tile->fallAsleepImmediately();
}

// Not while a tile is held (a second finger could press the button) nor while a cascade runs.
void Board::undoLastMove() {
  if (!_isUndoAvailable || _tileDragging || !isIdle()) return;
  const auto keepAlive = sharedFromThis();
  setIsUndoAvailable(false);
  DataManager& data = *_services.dataManager;
  data.setNumMovesMade(data.numMovesMade() - 1);
  if (!tell(&IBoardHost::onUndo)) return;
  dispatchAchievement(AchievementEvent::ON_UNDO);
  while (!_tiles.empty()) dropTile(_tiles.back()->id());
  while (!_glassSpaces.empty()) removeGlassSpaceAt(_glassSpaces.back()->col(), _glassSpaces.back()->row());
  setTweenFactor(0);
  _rules.undo();
  for (const auto& placed : _model.tiles()) showRestoredTile(placed);
  for (const auto& glass : _rules.undoRecord().glass()) addGlassSpace(glass.col, glass.row, glass.strength);
  setTweenFactor(1);
  onMergingSequenceFinish();
}

// ---------------------------------------------------------------------------------------------
// Tutorial

int Board::boardTutorialLevel() const {
  const int id = _services.dataManager->fueLevelID();
  const bool hasHooks =
      id == IFUEUI::LEVEL_LEVEL_1 || id == IFUEUI::LEVEL_LEVEL_2 || id == IFUEUI::LEVEL_INTRO_TO_MAMA_MATCH;
  return hasHooks ? id : 0;
}

int Board::currentFUESection() const {
  const auto to = host();
  return to ? to->tutorialSection() : 0;
}

std::shared_ptr<const FUESweetMove> Board::currentSweetMove() const {
  const auto to = host();
  return to ? to->sweetMove() : nullptr;
}

void Board::FUELogic_forceSweetMoveTileToDrag() {
  if (!boardTutorialLevel()) return;
  const auto sweetMove = currentSweetMove();
  if (!sweetMove) return;
  const auto tile = tileAt(sweetMove->tileLoc().col, sweetMove->tileLoc().row);
  if (!tile) {
    // A layout that does not fit its script: the player plays on unforced.
    Logger::log("A sweet move names a cell without a tile; nothing is forced. Level", levelNum(), "column",
                sweetMove->tileLoc().col, "row", sweetMove->tileLoc().row);
    return;
  }
  _finger.force(tile->id(), sweetMove->path());
  _fueTileForcedToDrag = tile;
}

// ---------------------------------------------------------------------------------------------
// Tutorial call-outs

void Board::FUE_calloutSweetMoveTiles(bool withBorder, bool overTutorialLayer) {
  const auto sweetMove = currentSweetMove();
  if (!sweetMove) return;
  FUE_calloutTileAt(sweetMove->tileLoc().col, sweetMove->tileLoc().row, withBorder, overTutorialLayer);
  if (const auto& other = sweetMove->otherTileLoc()) FUE_calloutTileAt(other->col, other->row, withBorder, overTutorialLayer);
}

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
  if (const auto layer = to ? to->tilesOverTutorialLayer() : nullptr) layer->addChild(tile);
}

void Board::FUE_removeAllTileCalloutBorders() {
  for (const auto& tile : _tiles) tile->removeFUECalloutBorder();
}

void Board::FUE_removeAllTileCalloutHighlights() {
  for (const auto& tile : _tiles) tile->removeFUECalloutHighlight();
}

// ---------------------------------------------------------------------------------------------
// The forced drag

DragFollower::ForcedGoal Board::forcedGoal() const {
  DragFollower::ForcedGoal goal;
  goal.isSecondMamaLesson =
      boardTutorialLevel() == IFUEUI::LEVEL_INTRO_TO_MAMA_MATCH && _services.dataManager->mamaMatchesMade() == 2;
  if (const auto sweetMove = currentSweetMove()) {
    goal.futureTileLoc = sweetMove->futureTileLoc();
    goal.futureTileGridSize = sweetMove->futureTileGridSize();
  }
  return goal;
}

bool Board::isForcedTileGoingToMatch() const { return _finger.isForcedTileGoingToMatch(forcedGoal()); }

void Board::FUELogic_onReleaseForcedTileDraggingInCorrectPlace() {
  if (!tell(&IBoardHost::onForcedDragReleasedInPlace)) return;
  _finger.unforce();
  _fueTileForcedToDrag = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Tiles the tutorial places

LessonRules Board::lessons() const {
  switch (boardTutorialLevel()) {
    case IFUEUI::LEVEL_LEVEL_1: return _rules.lessons(LessonRules::Lesson::FirstBoard);
    case IFUEUI::LEVEL_LEVEL_2: return _rules.lessons(LessonRules::Lesson::SecondBoard);
    case IFUEUI::LEVEL_INTRO_TO_MAMA_MATCH: return _rules.lessons(LessonRules::Lesson::MamaMatch);
    default: return _rules.lessons(LessonRules::Lesson::None);
  }
}

LessonRules::Progress Board::lessonProgress() const {
  const DataManager& data = *_services.dataManager;
  return {currentFUESection(), data.numMovesMade(), data.mamaMatchesMade(), data.score()};
}

void Board::onFUENextButtonClicked(int currentFUESection, int currentFUEStep) {
  const LessonRules rules = lessons();
  const LessonRules::Tap tap = rules.onTap(currentFUESection, currentFUEStep);
  if (tap == LessonRules::Tap::Nothing) return;
  const auto keepAlive = sharedFromThis();
  if (tap == LessonRules::Tap::ValueTiles) {
    FUELogic1_addSpecificValueTiles();
    return;
  }
  for (const auto& placed : rules.twoYellows()) placeAppearing(placed);
}

void Board::placeAppearing(const LessonRules::Placement& placed) {
  if (const auto tile = replaceTile(placed.cell.col, placed.cell.row, placed.color, placed.size, placed.isVertical,
                                    placed.generation, true, 0))
    tile->animateInPart1(placed.beat * TILE_TWEEN_IN_DELAY_PER_TILE, MIN_TIME_BETWEEN_CHECK_FOR_MATCHES_REGULAR);
}

// Each tile is placed before the next is drawn: it draws on the board the last one left.
template <class Next>
void Board::placeDrawn(int wanted, const char* what, Next next) {
  for (int k = 0; k < wanted; ++k) {
    const auto tile = next(k);
    if (!tile) {
      Logger::log("No sand cell is left for", what, "; placed", k, "of", wanted, "on level", levelNum());
      return;
    }
    placeAppearing(*tile);
  }
}

void Board::FUELogic1_addSpecificValueTiles() {
  const LessonRules rules = lessons();
  placeDrawn(LessonRules::NUM_VALUE_TILES, "the tutorial's tiles",
             [&](int k) { return rules.valueTile(k, [this] { return random01(); }); });
  checkForMatches();
}

void Board::FUELogic1_addSize1TilesIfNecessary() {
  const LessonRules rules = lessons();
  placeDrawn(rules.smallTilesWanted(_rules.stats(), lessonProgress()), "size-1 tiles away from coloured tiles",
             [&](int k) { return rules.smallTile(k, [this] { return random01(); }); });
}

void Board::FUELogic1_replaceBoardWithNonmatchingGridlock() {
  for (const auto& placed : lessons().gridlock())
    replaceTile(placed.cell.col, placed.cell.row, placed.color, placed.size, placed.isVertical, placed.generation,
                true, 0);
  addTilesInEmptySpaces();
}

void Board::FUELogic2_expandBoard1() {
  const auto opening = lessons().opening();
  if (!opening) {
    Logger::log("The board cannot widen: it lacks the cells to open on level", levelNum());
    return;
  }
  for (const auto& cell : opening->cells) _model.setPlayable(cell.col, cell.row, true);
  for (const auto& placed : opening->tiles)
    addTile(placed.cell.col, placed.cell.row, placed.color, placed.size, placed.isVertical, placed.generation, true, 0);
  addTilesInEmptySpaces();
  // After the new tiles, so the borders face what the cells now hold.
  tell(&IBoardHost::onCellsOpened, *this);
  geometry().setTotalTileColors(opening->totalTileColors);
}

// ---------------------------------------------------------------------------------------------
// The tutorial's turns in the cascade

void Board::FUELogic_onClearMatchedTiles() {
  if (!boardTutorialLevel()) return;
  const LessonRules rules = lessons();
  const auto progress = lessonProgress();
  if (!rules.refillsInLessonColors(progress)) return;
  fillEmptyCells([&rules, &progress](int col, int row) { return rules.colorAfterMamaMatch({col, row}, progress); });
}

void Board::FUELogic_onMergingSequenceFinish() {
  if (!boardTutorialLevel()) return;
  switch (lessons().atSequenceEnd(_rules.stats(), lessonProgress())) {
    case LessonRules::SequenceEnd::AddSmallTiles: FUELogic1_addSize1TilesIfNecessary(); break;
    case LessonRules::SequenceEnd::Gridlock: FUELogic1_replaceBoardWithNonmatchingGridlock(); break;
    case LessonRules::SequenceEnd::OpenCells: FUELogic2_expandBoard1(); break;
    case LessonRules::SequenceEnd::Nothing: break;
  }
}

}  // namespace pelloria
