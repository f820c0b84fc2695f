// The board's logic without pictures or sounds: building each shipped level, and one move from
// touch-down until the board is idle again.
#include <benchmark/benchmark.h>

#include <optional>

#include "BoardPlayDriver.h"
#include "BoardPlayWorld.h"
#include "core/DebugTrace.h"
#include "engine/Board.h"
#include "engine/objects/GridSpace.h"
#include "engine/objects/Tile.h"

namespace pelloria {
namespace {

BoardPlayWorld::Options options(int level) {
  BoardPlayWorld::Options chosen;
  chosen.applicationDirectory = PELLORIA_APPLICATION_DIR;
  chosen.level = level;
  chosen.seed = 7;
  return chosen;
}

void quiet() {
  DebugTrace::setSink([](const std::string&) {});
}

// A new board per level, 1 to 150 in turn: the build, the board's own set-up around it and the
// first frame of the tween clock, which drops what the old board's end killed, as in the game.
void BM_BuildEachShippedLevel(benchmark::State& state) {
  quiet();
  BoardPlayWorld world(options(1));
  int level = 1;
  for (auto _ : state) {
    world.startLevel(level);
    world.tweens().advanceTime(BoardPlayDriver::TICK);
    benchmark::DoNotOptimize(world.board().tiles().size());
    level = level % 150 + 1;
  }
}
BENCHMARK(BM_BuildEachShippedLevel)->Unit(benchmark::kMicrosecond);

// A movable tile and a side of it whose neighbouring cells are all free, so one step there is
// a move.
std::optional<BoardPlayDriver::Drag> stepIntoAFreeCell(const Board& board) {
  struct Side {
    const char* step;
    int dCol, dRow;
  };
  const auto isFree = [&board](int col, int row) {  // no space outside the grid
    const GridSpace* space = board.getGridSpaceAt(col, row);
    return space && space->isPlayableSpace() && !space->myTile();
  };
  for (const auto& tile : board.tiles()) {
    if (!tile->isMovable()) continue;
    const int col = tile->col(), row = tile->row(), width = tile->gridWidth(), height = tile->gridHeight();
    for (const Side side : {Side{"R", 1, 0}, Side{"L", -1, 0}, Side{"D", 0, 1}, Side{"U", 0, -1}}) {
      // The strip the tile moves into: a column beside it or a row above or below it.
      const int firstCol = side.dCol > 0 ? col + width : side.dCol < 0 ? col - 1 : col;
      const int firstRow = side.dRow > 0 ? row + height : side.dRow < 0 ? row - 1 : row;
      const int cols = side.dCol != 0 ? 1 : width, rows = side.dRow != 0 ? 1 : height;
      bool free = true;
      for (int c = firstCol; c < firstCol + cols; ++c)
        for (int r = firstRow; r < firstRow + rows; ++r) free = free && isFree(c, r);
      if (free) return BoardPlayDriver::Drag{.col = col, .row = row, .steps = side.step};
    }
  }
  return std::nullopt;
}

// One step into a free cell, settled to idle, each time on a newly built board (the build is
// not timed). A drag the board refuses ends the bench: it would time something else.
void BM_OneMoveFromTouchToIdle(benchmark::State& state) {
  quiet();
  BoardPlayWorld world(options(20));
  for (auto _ : state) {
    state.PauseTiming();
    world.startLevel(20);
    BoardPlayDriver driver(world.board(), world.tweens());
    driver.settle();
    const auto drag = stepIntoAFreeCell(world.board());
    if (!drag) {
      state.SkipWithError("no tile can step into a free cell on a new board");
      break;
    }
    state.ResumeTiming();
    driver.play(*drag);
    if (!world.board().isUndoAvailable()) {
      state.SkipWithError("the board refused the move");
      break;
    }
  }
}
BENCHMARK(BM_OneMoveFromTouchToIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
