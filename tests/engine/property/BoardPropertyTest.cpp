/*
 * Plays seeded random drags on a spread of levels and checks after each that the board still
 * agrees with its model. A drag is drawn, played through the driver and given time to settle; then
 * brokenInvariant() compares tiles, cells, glass and statistics. Some moves are undone, and the
 * board's state must equal the one saved before them. Seeds derive from the level number, so a
 * failure can be repeated from its trace.
 */
#include <map>
#include <sstream>

#include "engine/BoardFixture.h"

namespace pelloria::test {
namespace {

class BoardPropertyTest : public BoardFixture {
 protected:
  // "" while the board keeps its invariants, else the first one broken.
  std::string brokenInvariant() {
    const BoardModel& model = board->model();
    // This has to come first: the loop below pairs the two lists by index, so they need equal
    // length and the same order.
    if (model.tiles().size() != board->tiles().size()) return "the model and the screen hold different tiles";
    std::map<std::pair<int, int>, int> covers;
    for (std::size_t k = 0; k < board->tiles().size(); ++k) {
      const auto& tile = board->tiles()[k];
      const BoardModel::PlacedTile& placed = model.tiles()[k];
      if (placed.value.id != tile->id() || placed.col != tile->col() || placed.row != tile->row() ||
          placed.value.strength != tile->value().strength || placed.value.color != tile->myColor() ||
          placed.value.size != tile->size())
        return "a tile on screen differs from its model";
      for (const auto& cell : tile->relativeSpacesOccupied()) {
        const int col = tile->col() + cell.x;
        const int row = tile->row() + cell.y;
        if (!model.isPlayable(col, row)) return "a tile off the playable cells";
        if (board->tileAt(col, row) != tile) return "a cell does not name the tile covering it";
        if (++covers[{col, row}] > 1) return "two tiles on one cell";
      }
      const double d = grid().tileDiameter();
      // The comparison is exact, so a tile in mid-slide counts as broken; let animations end
      // before calling.
      if (tile->x() != static_cast<float>(tile->col() * d) || tile->y() != static_cast<float>(tile->row() * d))
        return "a tile not standing at its cell: " + std::to_string(tile->col()) + "," + std::to_string(tile->row()) +
               " at " + std::to_string(tile->x() / d) + "," + std::to_string(tile->y() / d) + " size " +
               std::to_string(tile->size()) + " " + tile->getType();
    }
    for (int col = 0; col < grid().cols(); ++col) {
      for (int row = 0; row < grid().rows(); ++row) {
        const bool isPlayable = model.isPlayable(col, row);
        // The tile loop shows that no cell is covered twice; this pass finds playable cells that
        // no tile reached.
        if (isPlayable && !covers.contains({col, row})) return "a playable cell uncovered";
        if (!isPlayable && board->tileAt(col, row)) return "a tile on an unplayable cell";
        const GlassSpace* glass = board->glassAt(col, row);
        if (model.cell(col, row)->glass != (glass ? glass->numGlassLeft() : 0)) return "glass differs from its model";
      }
    }
    // Recounting changes nothing if the board kept its statistics current, so a different text
    // means an update was missed. The call leaves the fresh counts in place.
    const std::string counted = stats();
    board->updateBoardStats();
    // Tutorial level 1 adds tiles after the sequence's count, which its script reads as it was.
    if (stats() != counted && dataManager->fueLevelID() != IFUEUI::LEVEL_LEVEL_1) return "stale board statistics";
    return {};
  }

  std::string stats() const {
    const BoardStats& counts = board->boardStats();
    std::ostringstream out;
    for (int count : counts.numTilesOfColor()) out << count << ",";
    for (int count : counts.numTilesOfSize()) out << count << ",";
    out << counts.numVerticalTiles() << "," << counts.numHorizontalTiles() << "," << counts.numGlass()
        << "," << counts.numToxins() << "," << counts.numImmovableTiles() << "," << counts.numWalls()
        << "," << counts.lowestTileValue() << "," << counts.highestTileValue();
    return out.str();
  }

  // A movable tile, a direction and one to three cells.
  BoardPlayDriver::Drag randomDrag(SeededRandomSource& draws) {
    std::vector<std::shared_ptr<Tile>> movable;
    for (const auto& tile : board->tiles())
      if (tile->isMovable()) movable.push_back(tile);
    BoardPlayDriver::Drag drag;
    if (movable.empty()) return drag;
    // Draws must lie from 0 up to but not including 1 for the index to stay in range. A draw of
    // 0.65 gives index 6 of 10 tiles, direction U, or a length of 2.
    const auto& tile = movable[static_cast<std::size_t>(draws.next() * movable.size())];
    drag.col = tile->col();
    drag.row = tile->row();
    const char direction = "LRUD"[static_cast<int>(draws.next() * 4)];
    drag.steps.assign(1 + static_cast<int>(draws.next() * 3), direction);
    return drag;
  }
};

// Every third level, dealt round the shards so ctest can play them side by side.
constexpr int SHARDS = 5;
class BoardPropertyTestShard : public BoardPropertyTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoardPropertyTestShard, RandomLegalDragsKeepTheBoardWholeAndUndoExact) {
  constexpr int DRAGS_PER_LEVEL = 60;
  // Shard 0 takes levels 1, 16, 31 and on to 136, shard 4 takes 13 to 148; together the five
  // shards cover 50 levels without overlap.
  for (int level = 1 + 3 * GetParam(); level <= 150; level += 3 * SHARDS) {
    const std::uint64_t seed = 1000 + level;
    rules = SeededRandomSource(seed);
    start(level);
    ASSERT_TRUE(board->levelBuildError().empty()) << board->levelBuildError();
    // The drags come from a second generator with the same seed, so choosing them uses up none of
    // the numbers drawn from rules.
    SeededRandomSource draws(seed);
    std::string played;
    std::string beforeLastMove;
    for (int i = 0; i < DRAGS_PER_LEVEL; ++i) {
      const std::string before = boardState();
      const int moves = dataManager->numMovesMade();
      const auto drag = randomDrag(draws);
      played += " " + std::to_string(drag.col) + "," + std::to_string(drag.row) + ":" + drag.steps;
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed) + " drags" + played);
      driver().play(drag);
      advance(3);  // slides and grow-ins end
      ASSERT_EQ(brokenInvariant(), "");
      // A drag that tried no step leaves the last move's undo in place.
      if (dataManager->numMovesMade() > moves) beforeLastMove = before;
      if (board->isUndoAvailable() && draws.next() < 0.5) {
        // No time passes between the undo and the invariant check, so the undo must put the tiles
        // at their cells at once.
        board->undoLastMove();
        played += " undo";
        ASSERT_EQ(boardState(), beforeLastMove);
        ASSERT_EQ(brokenInvariant(), "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, BoardPropertyTestShard, ::testing::Range(0, SHARDS));

}  // namespace
}  // namespace pelloria::test
