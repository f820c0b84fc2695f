// The board's logic without pictures or sounds: building each shipped level, and one move from
// touch-down until the board is idle again.
#include <benchmark/benchmark.h>

#include <optional>

#include "BoardPlayDriver.h"
#include "BoardPlayWorld.h"
#include "core/DebugTrace.h"
#include "engine/Board.h"
#include "engine/data/GridProperties.h"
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

// A movable tile whose cells to the right are free, so one step right is a move.
std::optional<BoardPlayDriver::Drag> stepIntoAFreeCell(const Board& board) {
  for (const auto& tile : board.tiles()) {
    const int col = tile->col() + tile->gridWidth();
    if (!tile->isMovable() || col >= GridProperties::cols) continue;
    bool isFree = true;
    for (int row = tile->row(); row < tile->row() + tile->gridHeight(); ++row) {
      const GridSpace* space = board.getGridSpaceAt(col, row);
      isFree = isFree && space && space->isPlayableSpace() && !space->myTile();
    }
    if (isFree) return BoardPlayDriver::Drag{.col = tile->col(), .row = tile->row(), .steps = "R"};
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
      state.SkipWithError("no tile can step right on a new board");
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
