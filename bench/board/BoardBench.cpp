// The board without sounds: building each shipped level (on screen and on the model alone) and
// the largest level the rules allow, and one move from touch-down until the board is idle again.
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
#include "core/common/SeededRandomSource.h"
#include "data/LevelFile.h"
#include "data/LevelValidator.h"
#include "engine/Board.h"
#include "engine/model/LevelBuilder.h"
#include "engine/model/RuleDraws.h"
#include "engine/objects/Tile.h"
#include "engine/utils/LevelPlanReader.h"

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

// Each shipped level laid on the board model alone, 1 to 150 in turn: the plan read from the
// level record, the grid, then the cells, glass and tiles with seeded draws; no tile on screen
// and no check for matches.
void BM_BuildEachShippedLevelOnTheModel(benchmark::State& state) {
  std::ifstream in(std::filesystem::path(PELLORIA_APPLICATION_DIR) / LevelFile::PATH, std::ios::binary);
  const LevelFile::ReadResult read = LevelFile::read(std::string{std::istreambuf_iterator<char>(in), {}});
  if (!read.ok()) {
    state.SkipWithError(read.error.c_str());
    return;
  }
  SeededRandomSource random(7);
  int level = 1;
  for (auto _ : state) {
    GridGeometry grid;
    BoardModel model;
    if (const LevelDescription* description = read.file->find(level, false); description && description->canBeBuilt()) {
      LevelPlanReader::setGrid(grid, *description);
      const RuleDraws draws(grid, [&random] { return random.next(); });
      LevelBuilder builder(model, grid, draws);
      const LevelPlan plan = LevelPlanReader::planOf(*description, grid.cols(), grid.rows());
      builder.layCells(plan);
      builder.layTiles(plan, {});
    }
    benchmark::DoNotOptimize(model.tiles().size());
    level = level % 150 + 1;
  }
}
BENCHMARK(BM_BuildEachShippedLevelOnTheModel)->Unit(benchmark::kMicrosecond);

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
  const BoardModel& model = world.board().model();
  state.counters["cells"] = static_cast<double>(model.cols() * model.rows());
  state.counters["tiles"] = static_cast<double>(world.board().tiles().size());
}
BENCHMARK(BM_BuildTheLargestLevel)->Unit(benchmark::kMillisecond);

// A one-cell drag that the board takes as a move, found by trying each movable tile's steps
// and undoing the first that goes through, so the board is as it was built. The level's
// boards are full, so a move is a swap that the tiles' sizes allow, not a step into a gap.
std::optional<BoardPlayDriver::Drag> findAMove(Board& board, BoardPlayDriver& driver) {
  struct Side {
    const char* step;
    int dCol, dRow;
  };
  for (const auto& tile : board.tiles()) {
    if (!tile->isMovable()) continue;
    for (const Side side : {Side{"R", 1, 0}, Side{"L", -1, 0}, Side{"D", 0, 1}, Side{"U", 0, -1}}) {
      if (!board.model().cell(tile->col() + side.dCol, tile->row() + side.dRow)) continue;
      const BoardPlayDriver::Drag drag{.col = tile->col(), .row = tile->row(), .steps = side.step};
      driver.play(drag);
      if (!board.isUndoAvailable()) continue;
      driver.play(BoardPlayDriver::Drag{.isUndo = true});
      driver.settle();
      return drag;
    }
  }
  return std::nullopt;
}

// One real move, settled to idle, each time on a newly built board (the build and the search
// for the move are not timed). A drag the board refuses ends the bench: it would time something
// else.
void BM_OneMoveFromTouchToIdle(benchmark::State& state) {
  constexpr int LEVEL = 20;
  quiet();
  BoardPlayWorld world(options(LEVEL));
  for (auto _ : state) {
    state.PauseTiming();
    world.startLevel(LEVEL);
    BoardPlayDriver driver = world.driver();
    driver.settle();
    const auto drag = findAMove(world.board(), driver);
    if (!drag) {
      state.SkipWithError("no tile can move on a new board");
      break;
    }
    state.ResumeTiming();
    driver.play(*drag);
    if (!world.board().isUndoAvailable()) {
      state.SkipWithError("the board refused the move it took before the undo");
      break;
    }
  }
}
BENCHMARK(BM_OneMoveFromTouchToIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
