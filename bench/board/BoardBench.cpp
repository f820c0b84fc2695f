// The board without sounds: building each shipped level and the largest level the rules allow,
// and one move from touch-down until the board is idle again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include "BoardPlayDriver.h"
#include "BoardPlayWorld.h"
#include "core/DebugTrace.h"
#include "data/LevelValidator.h"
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

// A copy of the application folder whose last regular level is the largest one the level rules
// take: every cell of 13 x 21 a random tile. The pictures and fonts are the built ones, linked.
class LargestLevelFolder {
 public:
  static constexpr int LEVEL = 150;

  LargestLevelFolder() {
    namespace fs = std::filesystem;
    const fs::path built = PELLORIA_APPLICATION_DIR;
    fs::create_directories(_path / "assets/config");
    fs::create_directory_symlink(built / "assets/textures", _path / "assets/textures");
    fs::create_directory_symlink(built / "assets/config/fonts", _path / "assets/config/fonts");
    std::ifstream in(built / "assets/config/levels.xml", std::ios::binary);
    std::string levels{std::istreambuf_iterator<char>(in), {}};
    const auto key = levels.find("<_sKey>level_" + std::to_string(LEVEL) + "</_sKey>");
    const auto begin = levels.rfind("<Level>", key);
    const auto end = levels.find("</Level>", key);
    if (key == std::string::npos || begin == std::string::npos || end == std::string::npos) return;
    levels.replace(begin, end + std::string_view("</Level>").size() - begin, largestLevel());
    std::ofstream(_path / "assets/config/levels.xml", std::ios::binary) << levels;
  }
  ~LargestLevelFolder() { std::filesystem::remove_all(_path); }
  std::string path() const { return _path.string(); }

 private:
  static std::string largestLevel() {
    std::string rows;
    const std::string row(LevelValidator::MAX_COLUMNS, '.');
    for (int line = 0; line < LevelValidator::MAX_ROWS; ++line) rows += "\n" + row;
    return "<Level><_sKey>level_" + std::to_string(LEVEL) + "</_sKey><_nMovesAllowed>30</_nMovesAllowed>" +
           "<_gLayout type=\"GridArray\">" + rows + "\n</_gLayout></Level>";
  }

  std::filesystem::path _path =
      std::filesystem::temp_directory_path() / ("pelloria-bench-board-" + std::to_string(getpid()));
};

// The largest level built again and again with its pictures (tile faces, cell backs), as the
// play screen builds it, and the first frame of the tween clock after each build.
void BM_BuildTheLargestLevel(benchmark::State& state) {
  quiet();
  LargestLevelFolder folder;
  BoardPlayWorld::Options chosen = options(LargestLevelFolder::LEVEL);
  chosen.applicationDirectory = folder.path();
  chosen.isDrawn = true;
  BoardPlayWorld world(chosen);
  if (!world.error().empty()) {
    state.SkipWithError(world.error().c_str());
    return;
  }
  for (auto _ : state) {
    world.startLevel(LargestLevelFolder::LEVEL);
    world.tweens().advanceTime(BoardPlayDriver::TICK);
    benchmark::DoNotOptimize(world.board().tiles().size());
  }
  std::size_t cells = 0;
  for (const auto& line : world.board().gridSpaces()) cells += line.size();
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["tiles"] = static_cast<double>(world.board().tiles().size());
}
BENCHMARK(BM_BuildTheLargestLevel)->Unit(benchmark::kMillisecond);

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
