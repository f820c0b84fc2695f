// The board's logic without pictures or sounds: building each shipped level, and one move from
// touch-down until the board is idle again.
#include <benchmark/benchmark.h>

#include "BoardPlayDriver.h"
#include "BoardPlayWorld.h"
#include "core/DebugTrace.h"
#include "engine/Board.h"
#include "engine/data/GridProperties.h"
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

// A new board per level, 1 to 150 in turn: the build and the board's own set-up around it.
void BM_BuildEachShippedLevel(benchmark::State& state) {
  quiet();
  BoardPlayWorld world(options(1));
  int level = 1;
  for (auto _ : state) {
    world.startLevel(level);
    benchmark::DoNotOptimize(world.board().tiles().size());
    level = level % 150 + 1;
  }
}
BENCHMARK(BM_BuildEachShippedLevel)->Unit(benchmark::kMicrosecond);

// One step right of the first movable tile that has a cell to its right, settled to idle.
void BM_OneMoveFromTouchToIdle(benchmark::State& state) {
  quiet();
  BoardPlayWorld world(options(20));
  BoardPlayDriver driver(world.board(), world.tweens());
  for (auto _ : state) {
    state.PauseTiming();
    BoardPlayDriver::Drag drag;
    for (const auto& tile : world.board().tiles()) {
      if (tile->isMovable() && tile->col() + tile->gridWidth() < GridProperties::cols) {
        drag.col = tile->col();
        drag.row = tile->row();
        break;
      }
    }
    drag.steps = "R";
    state.ResumeTiming();
    driver.play(drag);
  }
}
BENCHMARK(BM_OneMoveFromTouchToIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
