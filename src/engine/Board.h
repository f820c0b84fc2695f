#pragma once

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/WalkCopy.h"
#include "engine/FUESweetMove.h"
#include "engine/IBoardHost.h"
#include "engine/model/BoardCascade.h"
#include "engine/model/BoardClock.h"
#include "engine/model/BoardEvents.h"
#include "engine/model/BoardGame.h"
#include "engine/model/BoardModel.h"
#include "engine/model/BoardRefill.h"
#include "engine/model/BoardStats.h"
#include "engine/model/DragFollower.h"
#include "engine/model/GridGeometry.h"
#include "engine/model/LevelPlan.h"
#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria {

class DataManager;
class DestructibleTile;
class DivisibleTile;
class GlassSpace;
class IQorEventBus;
class ParticleManager;
class RandomSource;
class Tile;

// The running level's board on screen. The play screen creates it, initialises it, ticks it
// every 30 ms, feeds it touch and destroys it; the board reports the end of each cascade and
// never judges goals or move limits.
//
// The game is the board's `BoardGame`: the drag, the match-and-clear cascade, the one-step undo
// and the lessons' tiles on the model (`model()`: its cells and its tiles as values with ids).
// The board hands it touch, ticks and undo, answers its questions from the running level and
// plays what it tells: tiles, glass, tweens, bubbles, bursts, sounds, particles, achievements
// and the calls to its host. It keeps one tile on screen per tile of the model, in the model's
// order (the order of addition: tiles update and are drawn in it), and finds it by id. Between
// operations every playable cell is covered by exactly one tile.
class Board : public platform::Sprite {
 public:
  // Matched tiles slide together in this time; a merged tile waits as long before it grows in.
  static constexpr double TIME_BETWEEN_CLEAR_MATCHED_TILES = BoardCascade::TIME_BETWEEN_CLEARS;
  static constexpr double TILE_TWEEN_IN_DELAY_PER_TILE = BoardRefill::DELAY_PER_TILE;
  static constexpr double MIN_TIME_BETWEEN_CHECK_FOR_MATCHES_REGULAR = BoardCascade::MIN_TIME_BETWEEN_CHECKS;
  static constexpr double TIME_BETWEEN_DRAG_STEPS = DragFollower::TIME_BETWEEN_STEPS;
  static constexpr double MERGE_SOUND_LEAD = 0.06;  // the merge sound comes this much before the clear
  static constexpr double UNDO_AREA_MARGIN = DragFollower::UNDO_AREA_MARGIN;
  static constexpr double MERGE_SOUND_VOLUME = 0.13;
  static constexpr double SWAP_SOUND_VOLUME = 0.8;
  static constexpr int MAX_MERGE_SOUND = 10;

  struct Services {
    GridObject::Services objects;  // what tiles and glass draw and play with
    std::shared_ptr<DataManager> dataManager;
    std::shared_ptr<IQorEventBus> bus;
    RandomSource* random = nullptr;  // every rule's draw: colours, places, sizes; the looks draw from `objects`
  };

  static std::shared_ptr<Board> create(Services services);
  ~Board() override;

  // Builds the running level for its host, which the board tells what happens and holds weakly.
  // A level that cannot be built leaves the board empty and idle, with the reason in
  // levelBuildError().
  void initialize(const std::shared_ptr<IBoardHost>& host);
  // One tick of the board clock and of the tiles' own animation; `time` is not used.
  void update(double time, double elapsedSeconds);
  // The board clock alone: the cascade's countdowns and the held tile's wait between steps.
  void advanceClock(double elapsedSeconds);
  void destroy();

  // Touch in design units. Coordinates that are not finite count as far outside the grid.
  void onInputDown(double x, double y);
  void onInputMove(double x, double y);
  void onInputUp(double x, double y);
  void undoLastMove();
  // A real check queues, merges and starts the cascade; a preview only shows the pairs. True
  // when a real check found a pair.
  bool checkForMatches(bool isReal = true);

  const BoardModel& model() const { return _game.rules().model(); }
  // Lays the level's cells, glass and tiles in the model, showing each as it comes, then clears
  // the start's matches at once.
  void layLevel(const LevelPlan& plan);
  void setCellPlayable(int col, int row, bool value) { _game.rules().model().setPlayable(col, row, value); }
  // Replaces the cell's glass; a strength of 0 leaves the cell bare.
  void addGlassSpace(int col, int row, int strength);
  // Each replaces the tiles in its cells; none (and nothing changes) when a cell is missing or
  // not playable.
  std::shared_ptr<Tile> addTile(int col, int row, int color, int size, bool isVertical, int generation,
                                bool isMovable, int numToxins);
  // Removes the tile that covers the cell, then adds the new one there.
  std::shared_ptr<Tile> replaceTile(int col, int row, int color, int size, bool isVertical, int generation,
                                    bool isMovable, int numToxins);
  // The tile on screen covering the cell; none outside the grid or on an empty cell.
  const std::shared_ptr<Tile>& tileAt(int col, int row) const;
  // The glass on the cell, if any.
  GlassSpace* glassAt(int col, int row) const;
  int getTileColorFromGridSpace(int col, int row) const;  // -1 outside the grid or uncovered
  int getTileSizeFromGridSpace(int col, int row) const;
  int randomTileColor() { return _game.draws().color(); }
  double random01();

  int screenPosToGridLocX(double x) const;
  int screenPosToGridLocY(double y) const;
  // Scales the board tweens that follow the board's pace (grow-in, merge slide, refill stages,
  // release spring): 0 while a level is built and during an undo, so tiles stand in place at
  // once, 1 otherwise; its objects share it.
  double tweenFactor() const { return *_pace; }
  void setTweenFactor(double value) { *_pace = value; }
  // The board's grid, which its objects share: the level builder sets it, a tutorial widens it.
  const GridGeometry& geometry() const { return *_geometry; }
  GridGeometry& geometry() { return *_geometry; }

  const std::vector<std::shared_ptr<Tile>>& tiles() const { return _tiles; }
  const std::vector<std::shared_ptr<GlassSpace>>& glassSpaces() const { return _glassSpaces; }
  const std::shared_ptr<Tile>& tileDragging() const { return _tileDragging; }
  const std::shared_ptr<platform::Sprite>& tileLayer() const { return _tileLayer; }
  const std::shared_ptr<platform::Sprite>& glassLayer() const { return _glassLayer; }
  const std::shared_ptr<platform::Sprite>& particleLayer() const { return _particleLayer; }
  ParticleManager* particleManager() const { return _particleManager.get(); }
  const std::shared_ptr<Tile>& fueTileForcedToDrag() const { return _fueTileForcedToDrag; }
  int movesMadeThisTileDrag() const { return _finger.movesMade(); }
  bool isIdle() const { return _clock.isIdle(); }
  bool isUndoAvailable() const { return _game.isUndoAvailable(); }
  // While the level is laid and its start's matches cleared.
  bool isMakingInitialBoardLayout() const { return _game.isBuilding(); }
  double timeUntilClearMatchedTiles() const { return _clock.timeUntilClearMatchedTiles(); }
  double timeUntilCheckForMatches() const { return _clock.timeUntilCheckForMatches(); }
  int numMatchesMadeThisMove() const { return _cascade.mergesThisMove(); }
  int newTileToxinsRemaining() const { return _cascade.refill().toxinsRemaining(); }
  int toxinsPerNewTile() const { return _cascade.refill().toxinsPerNewTile(); }
  const std::string& levelBuildError() const { return _levelBuildError; }
  // The counts as of the last recount: the build, each match pass that queued matches, the end
  // of each merging sequence.
  const BoardStats& boardStats() const { return _game.rules().stats(); }
  // A full recount from the glass and the tiles.
  void updateBoardStats();
  // The reason of the last refused drag step, "" after a step that went through.
  const std::string& lastMoveFailType() const { return _game.lastRefusal(); }
  const Services& services() const { return _services; }

  // Tutorial hooks. The FUELogic ones act on the tutorial levels with board changes (ids 1, 2
  // and 5) and return at once elsewhere; the call-outs act on any cell that holds a tile.
  void FUELogic_forceSweetMoveTileToDrag();
  // A tap through the tutorial's dialogue, with the section and step after the tap.
  void onFUENextButtonClicked(int currentFUESection, int currentFUEStep);
  void FUE_calloutSweetMoveTiles(bool withBorder = false, bool overTutorialLayer = false);
  void FUE_moveTileAtOverFUELayer(int col, int row);
  void FUE_removeAllTileCalloutBorders();
  void FUE_removeAllTileCalloutHighlights();

 protected:
  explicit Board(Services services);

 private:
  std::shared_ptr<IBoardHost> host() const { return _host.lock(); }
  // Tells the host, if there is one; false when the call ended the board, which then stops.
  template <class... Params, class... Args>
  bool tell(void (IBoardHost::*call)(Params...), Args&&... args) const {
    if (const auto to = host()) (to.get()->*call)(std::forward<Args>(args)...);
    return !_isDestroyed;
  }
  bool isPostGameCascade() const;
  void dispatchAchievement(const char* type, std::any data = {}) const;
  void playSound(const std::string& id, double volume = -1) const;
  int levelNum() const;

  // What the game tells, played (through `GameSide`).
  void cellsLaid();
  void added(const TileAddedEvent& added);
  void leftOut(int size);
  void removed(int id) { dropTile(id); }
  void lessonFellShort(const char* what, int placed, int wanted);
  void openingRefused();
  void cellsOpened();
  void pressed();
  void held(int id);
  void fingerOverUndoArea(bool isOver);
  void stepped(const TileDrag::Result& step);
  void refused(const TileDrag::Result& step);
  void highlightsHidden();
  void pairShown(const PairShownEvent& pair);
  void forcedStepped(bool willLandInPlace);
  void stepFinished(std::optional<bool> isForcedPathShown);
  void released(const DragFollower::Released& released);
  void forcedReleasedInPlace();
  void dragReleased(int id);
  void fingerLifted();
  void merged(const MergeEvent& merge);
  void mamaMatched(const MergeEvent& merge);
  void matchesQueued(const MatchesQueuedEvent& queued);
  void matchesFound();
  void hit(const DamageEvent& hit);
  void cleared(const TileClearedEvent& cleared);
  void sequenceEnding();
  void sequenceEnded();
  void undoEnabled(bool isEnabled);
  void undoing();
  void undone();

  // Bookkeeping.
  std::shared_ptr<Tile> addAlreadyInitializedTile(std::shared_ptr<Tile> tile);
  // The tile on screen of the tile the model put down under `id` over the tiles it replaced; a
  // tile the model refused (NO_TILE) goes.
  std::shared_ptr<Tile> showTile(std::shared_ptr<Tile> tile, int id, const std::vector<int>& replaced);
  // The tile on screen of a tile the model added, drawn now.
  std::shared_ptr<Tile> showNewTile(const TileAddedEvent& added);
  std::shared_ptr<Tile> makeTileObject(int col, int row, const TileValue& value) const;
  // The tile's top-left cell, on screen and in the model.
  void removeTile(const std::shared_ptr<Tile>& tile);
  // The tile on screen leaves; the model no longer holds it.
  void dropTile(int id);
  // The glass on screen of every cell of the model that has some.
  void showGlassOfModel();
  void showGlass(int col, int row, int strength);
  void hideGlass(int col, int row);
  std::vector<std::shared_ptr<GlassSpace>>::const_iterator findGlass(int col, int row) const;
  void destroyAllLevelSpecificThings();

  // Drag.
  void moveTilesOfStep(const TileDrag::Result& step);
  void shakeTilesPreventingTileDraggingMove(int dx, int dy);
  void addSpeechBubbleToTile(const std::shared_ptr<Tile>& tile, const char* reason);
  bool isBubbleShownOnThisLevel() const;
  void makeAllTilesFallAsleep();

  // Matching.
  void makeMergedTileToAdd(const MergeEvent& merge);
  void dispatchMergeAchievements(const MergeEvent& merge) const;
  void playMergeSoundEffect(int mergesThisMove);
  void addFeedbackTextBurstAt(double x, double y, int kind, double delay, int color);

  // Clearing and refilling.
  void playGlassHit(const DamageEvent& hit);
  void playWallHit(const DamageEvent& hit);
  void playDivisibleBreak(const DamageEvent& hit);
  void playRefill(const TileAddedEvent& added);

  // Tutorial.
  std::shared_ptr<const FUESweetMove> currentSweetMove() const;
  void FUE_calloutTileAt(int col, int row, bool withBorder, bool overTutorialLayer);
  void liftOverFUELayer(const std::shared_ptr<Tile>& tile);

  std::shared_ptr<GridGeometry> _geometry;
  std::shared_ptr<double> _pace;
  Services _services;
  std::weak_ptr<IBoardHost> _host;
  bool _isDestroyed = false;  // a host's call may end the board; the board then stops
  std::unique_ptr<ParticleManager> _particleManager;
  std::shared_ptr<platform::Sprite> _tileLayer;
  std::shared_ptr<platform::Sprite> _glassLayer;
  std::shared_ptr<platform::Sprite> _particleLayer;
  // The game's listener and questions: the board's own calls, kept out of its class chain,
  // which the display tree walks with casts on every tick.
  class GameSide;
  std::unique_ptr<GameSide> _side;
  // The game on the model; the board reads its parts by their short names below.
  BoardGame _game;
  const BoardModel& _model = _game.rules().model();
  const BoardClock& _clock = _game.rules().clock();
  const BoardCascade& _cascade = _game.rules().cascade();  // the clear and the refill
  const DragFollower& _finger = _game.rules().finger();    // the drag on the model; the tile it holds is below
  std::vector<std::shared_ptr<Tile>> _tiles;  // in the model's order
  std::vector<std::shared_ptr<Tile>> _tileById;  // by the model's id; none once a tile has gone
  WalkCopy<std::shared_ptr<Tile>> _tileWalk;  // the tiles of an update
  std::vector<std::shared_ptr<GlassSpace>> _glassSpaces;
  std::string _levelBuildError;

  std::deque<std::shared_ptr<Tile>> _mergedTilesToAdd;  // drawn when made, shown in the order made
  std::vector<int> _replaced;  // by the last tile added
  bool _didPlayGlassHitSoundThisTick = false;
  bool _didPlayWallHitSoundThisTick = false;
  bool _didPlaySwapFailSoundThisTick = false;

  std::shared_ptr<Tile> _tileDragging;  // on screen, the tile the finger holds
  // Owns what the running drag and its cascade schedule (the merge sound), and from the start what
  // a cascade without a drag schedules: a new drag or the board's end drops it uncalled.
  std::shared_ptr<const char> _dragOwner;

  std::shared_ptr<Tile> _fueTileForcedToDrag;  // on screen; the finger holds its id and path
};

}  // namespace pelloria
