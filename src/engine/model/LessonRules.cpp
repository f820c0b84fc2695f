/*
 * Decides what a tutorial lesson puts on the board, by fixed layouts, by draws over the sand
 * cells, or by a colour table for refills. Nothing here changes the model: each answer is computed
 * from the board as it stands at the call, so a caller that draws several tiles must place one
 * before asking for the next. The lesson given at construction selects the branch in the tap,
 * refill and sequence-end rules, while the placement methods don't check it.
 */
#include "engine/model/LessonRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "constants/Colors.h"

namespace pelloria {
namespace {

using Lesson = LessonRules::Lesson;

// The colours a lesson's refill gives after a Mama match: by lesson and by the count of moves
// (second board) or of Mama matches (Mama lesson); cells not listed take `others`.
struct AfterMamaColors {
  Lesson lesson;
  int count;
  std::vector<std::pair<GridCell, int>> cells;
  int others;
};

// Built once, on the first call. Rows are found by lesson and count together: after the second
// board's first move, cell (4, 1) turns green, (4, 2) yellow and the rest pink.
const std::vector<AfterMamaColors>& afterMamaColors() {
  static const std::vector<AfterMamaColors> table = {
      {Lesson::SecondBoard, 1, {{{4, 1}, Colors::GREEN}, {{4, 2}, Colors::YELLOW}}, Colors::PINK},
      {Lesson::SecondBoard, 2, {{{1, 2}, Colors::GREEN}, {{2, 1}, Colors::PINK}}, Colors::YELLOW},
      {Lesson::MamaMatch,
       1,
       {{{3, 3}, Colors::YELLOW},
        {{2, 4}, Colors::YELLOW},
        {{3, 4}, Colors::YELLOW},
        {{3, 6}, Colors::YELLOW},
        {{2, 3}, Colors::GREEN},
        {{2, 5}, Colors::GREEN}},
       Colors::PINK},
      {Lesson::MamaMatch,
       2,
       {{{2, 2}, Colors::PINK},
        {{2, 3}, Colors::PINK},
        {{3, 2}, Colors::PINK},
        {{2, 5}, Colors::PINK},
        {{3, 3}, Colors::GREEN},
        {{3, 4}, Colors::GREEN}},
       Colors::YELLOW},
      {Lesson::MamaMatch, 3, {{{0, 3}, Colors::GREEN}, {{0, 4}, Colors::GREEN}, {{1, 3}, Colors::GREEN}}, Colors::YELLOW},
  };
  return table;
}

// A draw among the cells themselves: as likely as drawing grid cells until one of them comes.
GridCell pick(const std::vector<GridCell>& cells, const LessonRules::Draw& draw) {
  // The list must not be empty, or index 0 would be read from nothing; both callers check first.
  // With five cells a draw of 0.5 gives 2.5, cut to index 2. The minimum keeps the index on the
  // last cell should the product reach the size.
  return cells[std::min(cells.size() - 1, static_cast<std::size_t>(draw() * cells.size()))];
}

}  // namespace

LessonRules::Tap LessonRules::onTap(int section, int step) const {
  if (_lesson != Lesson::FirstBoard) return Tap::Nothing;
  if (section == 0 && step == 1) return Tap::TwoYellows;
  if (section == 1 && step == 0) return Tap::ValueTiles;
  return Tap::Nothing;
}

std::vector<LessonRules::Placement> LessonRules::twoYellows() const {
  constexpr std::array<GridCell, 2> CELLS{{{1, 1}, {4, 3}}};
  std::vector<Placement> tiles;
  // The beat follows the position in CELLS, not the count of tiles made: if (1, 1) is empty, the
  // tile on (4, 3) still appears on beat 2.
  for (std::size_t k = 0; k < CELLS.size(); ++k)
    if (_model.tileAt(CELLS[k].col, CELLS[k].row) != BoardModel::NO_TILE)
      tiles.push_back({.cell = CELLS[k], .color = Colors::YELLOW, .generation = 0, .beat = static_cast<int>(k) + 1});
  return tiles;
}

std::optional<LessonRules::Placement> LessonRules::valueTile(int k, const Draw& draw) const {
  constexpr int NUM_GREEN = 6;
  const int color = k < NUM_GREEN ? Colors::GREEN : Colors::YELLOW;
  // Read anew for each k, so a cell that took an earlier value tile is no longer offered.
  const auto sand = sandCells();
  if (sand.empty()) return std::nullopt;
  GridCell cell = pick(sand, draw);
  // The first draw is made above, so tries starts at 1 and the total stays within 40. The loop
  // stops at the first cell that suits, so the number of draws used varies with the board, and
  // with it the draws left for whatever comes next.
  for (int tries = 1; tries < MAX_SAND_DRAWS && hasNeighbourWithColorIn(cell, color, color); ++tries)
    cell = pick(sand, draw);
  return Placement{.cell = cell, .color = color, .beat = k};
}

int LessonRules::smallTilesWanted(const BoardStats& stats, const Progress& progress) const {
  const auto& sizes = stats.numTilesOfSize();
  // Any one of these means the player still has something to work with: a one-cell tile, two tiles
  // of size 3, or two tiles lying the same way.
  if (sizes[1] > 0 || sizes[3] >= 2 || stats.numHorizontalTiles() >= 2 || stats.numVerticalTiles() >= 2) return 0;
  // One size 3 tile and a score of 3 gives four tiles; the same board at a score of 5 gives two.
  return sizes[3] == 1 && progress.score <= 4 ? 4 : 2;
}

std::optional<LessonRules::Placement> LessonRules::smallTile(int k, const Draw& draw) const {
  std::vector<GridCell> free;
  // Unsuitable cells are dropped before drawing, so a placement costs exactly one draw, unlike
  // valueTile. The test covers the whole range from GREEN to PINK and so depends on the numeric
  // order of the colour constants.
  for (const auto& cell : sandCells())
    if (!hasNeighbourWithColorIn(cell, Colors::GREEN, Colors::PINK)) free.push_back(cell);
  if (free.empty()) return std::nullopt;
  return Placement{.cell = pick(free, draw), .color = Colors::YELLOW, .beat = 2 * k};
}

std::vector<LessonRules::Placement> LessonRules::gridlock() const {
  // At match size 2 the yellow tile covers columns 0 and 1 of rows 0 and 1, the pink one lies to
  // its right on row 0, and the green one stands below it in column 0. They don't overlap, so none
  // replaces another.
  return {{.cell = {0, 0}, .color = Colors::YELLOW, .size = 3, .generation = 2},
          {.cell = {2, 0}, .color = Colors::PINK, .size = 2, .generation = 2},
          {.cell = {0, 2}, .color = Colors::GREEN, .size = 2, .isVertical = true, .generation = 2}};
}

// Columns 4 and 5 down to row 6.
std::optional<LessonRules::Opening> LessonRules::opening() const {
  constexpr int FIRST_COL = 4;
  constexpr int LAST_COL = 5;
  constexpr int LAST_ROW = 6;
  Opening opening;
  for (int col = FIRST_COL; col <= LAST_COL; ++col) {
    for (int row = 0; row <= LAST_ROW; ++row) {
      // All or nothing: a single cell the model lacks drops the whole opening, including the cells
      // already gathered. A full one lists 2 x 7 = 14 cells.
      if (!_model.cell(col, row)) return std::nullopt;
      opening.cells.push_back({col, row});
    }
  }
  // These lie on the cells just listed, so the cells have to be opened first. At match size 2 the
  // first tile fills rows 5 and 6 of both columns, and the second rows 2 and 3 of column 5.
  opening.tiles = {{.cell = {4, 5}, .color = Colors::YELLOW, .size = 3},
                   {.cell = {5, 2}, .color = Colors::YELLOW, .size = 2, .isVertical = true}};
  opening.totalTileColors = 3;
  return opening;
}

// Counts Mama matches for every lesson, even the second board, whose colours are then looked up by
// moves.
bool LessonRules::refillsInLessonColors(const Progress& progress) const {
  const int mamas = progress.mamaMatchesMade;
  switch (_lesson) {
    case Lesson::FirstBoard: return progress.section == 0 && mamas == 1;
    case Lesson::SecondBoard: return mamas == 1 || mamas == 2;
    case Lesson::MamaMatch: return mamas <= 3;
    case Lesson::None: return false;
  }
  return false;
}

int LessonRules::colorAfterMamaMatch(const GridCell& cell, const Progress& progress) const {
  // A chequerboard: (2, 2) sums to 4 and is yellow, (2, 3) sums to 5 and is green, so side
  // neighbours never share a colour.
  if (_lesson == Lesson::FirstBoard) return (cell.col + cell.row) % 2 == 0 ? Colors::YELLOW : Colors::GREEN;
  const int count = _lesson == Lesson::SecondBoard ? progress.movesMade : progress.mamaMatchesMade;
  for (const auto& rule : afterMamaColors()) {
    if (rule.lesson != _lesson || rule.count != count) continue;
    for (const auto& [listed, color] : rule.cells)
      if (listed.col == cell.col && listed.row == cell.row) return color;
    return rule.others;
  }
  // Reached when no row has this lesson and count, for example on the second board after three
  // moves.
  return Colors::SAND;
}

LessonRules::SequenceEnd LessonRules::atSequenceEnd(const BoardStats& stats, const Progress& progress) const {
  switch (_lesson) {
    case Lesson::FirstBoard:
      // Tested before the gridlock, which therefore needs a move count of zero as well as section
      // 1 and a score of at least 100.
      if (progress.movesMade >= 1) return SequenceEnd::AddSmallTiles;
      if (progress.section == 1 && progress.score >= 100) return SequenceEnd::Gridlock;
      return SequenceEnd::Nothing;
    case Lesson::SecondBoard:
      // Both counts must be exactly two; a third horizontal or yellow tile keeps the cells closed.
      if (progress.section == 0 && stats.numHorizontalTiles() == 2 && stats.numTilesOfColor()[Colors::YELLOW] == 2)
        return SequenceEnd::OpenCells;
      return SequenceEnd::Nothing;
    case Lesson::MamaMatch:
    case Lesson::None: return SequenceEnd::Nothing;
  }
  return SequenceEnd::Nothing;
}

int LessonRules::colorAt(int col, int row) const {
  const BoardModel::PlacedTile* tile = _model.tile(_model.tileAt(col, row));
  return tile ? tile->value.color : -1;
}

// Cells holding a one-cell sand tile (walls and divisible tiles are not sand), column by column.
std::vector<GridCell> LessonRules::sandCells() const {
  // The scan order is part of the result: pick turns a draw into an index in this list, so another
  // order would put the same draws on other cells.
  std::vector<GridCell> cells;
  for (int col = 0; col < _model.cols(); ++col) {
    for (int row = 0; row < _model.rows(); ++row) {
      const BoardModel::PlacedTile* tile = _model.tile(_model.tileAt(col, row));
      if (tile && tile->value.kind == TileValue::Kind::Regular && tile->value.color == Colors::SAND &&
          tile->value.gridWidth * tile->value.gridHeight == 1)
        cells.push_back({col, row});
    }
  }
  return cells;
}

bool LessonRules::hasNeighbourWithColorIn(const GridCell& cell, int lowest, int highest) const {
  // Diagonal cells don't count as neighbours.
  constexpr std::array<GridCell, 4> SIDES{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  return std::any_of(SIDES.begin(), SIDES.end(), [&](const GridCell& side) {
    const int color = colorAt(cell.col + side.col, cell.row + side.row);
    return color >= lowest && color <= highest;
  });
}

}  // namespace pelloria
