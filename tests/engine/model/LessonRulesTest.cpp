/*
 * Runs LessonRules against small text boards and fixed draws, so that placements, colours and
 * end-of-sequence decisions are predictable. boardOf builds the model, Draws feeds the numbers and
 * counts them, and cellsOf turns the proposed tiles into one comparable string. The rules propose
 * a tile and placeEach puts it on the board before asking for the next, so a LessonRules object
 * has to see changes made to the model after its construction.
 */
#include "engine/model/LessonRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/Colors.h"

namespace pelloria {
namespace {

using Lesson = LessonRules::Lesson;
using SequenceEnd = LessonRules::SequenceEnd;

// A board of one row per text line, one one-cell tile per character: its colour digit, or '.'
// for an empty playable cell.
BoardModel boardOf(const std::vector<std::string>& lines) {
  BoardModel model;
  // The first line sets the column count, so there must be at least one line and none may be
  // shorter than the first.
  model.reset(static_cast<int>(lines[0].size()), static_cast<int>(lines.size()));
  for (int row = 0; row < model.rows(); ++row) {
    for (int col = 0; col < model.cols(); ++col) {
      const char c = lines[row][col];
      if (c == '.') continue;
      model.cover(model.add(col, row, {.color = c - '0', .size = 1, .isMovable = true, .gridWidth = 1, .gridHeight = 1}));
    }
  }
  return model;
}

// Hands out the listed draws in turn, then the last one again, and counts what it gave.
struct Draws {
  std::vector<double> values;
  int given = 0;
  // The returned function keeps a pointer to this object, so the Draws must outlive it. values
  // needs at least one number, since size() - 1 would wrap around on an empty list. given goes on
  // counting past the end of the list.
  LessonRules::Draw draw() {
    return [this] { return values[std::min<std::size_t>(given++, values.size() - 1)]; };
  }
};

std::string cellsOf(const std::vector<LessonRules::Placement>& tiles) {
  std::string text;
  // Each tile ends in a space, so expected strings need the trailing one too: "2,0:1@1 " is colour
  // 1 at column 2, row 0, on beat 1.
  for (const auto& tile : tiles)
    text += std::to_string(tile.cell.col) + "," + std::to_string(tile.cell.row) + ":" + std::to_string(tile.color) +
            "@" + std::to_string(tile.beat) + " ";
  return text;
}

// Draws tiles as the board does, placing each before the next is drawn.
template <class Next>
std::vector<LessonRules::Placement> placeEach(BoardModel& model, int wanted, Next next) {
  std::vector<LessonRules::Placement> placed;
  for (int k = 0; k < wanted; ++k) {
    const auto tile = next(k);
    // An empty result means the rule has no cell to offer, so the list may be shorter than wanted.
    if (!tile) break;
    // The old tile leaves its cell first, and the new one covers it before next runs again: the
    // rule reads the model to find its cells and their neighbours.
    model.remove(model.tileAt(tile->cell.col, tile->cell.row));
    model.cover(model.add(tile->cell.col, tile->cell.row,
                          {.color = tile->color, .size = 1, .isMovable = true, .gridWidth = 1, .gridHeight = 1}));
    placed.push_back(*tile);
  }
  return placed;
}

TEST(LessonRules, ValueTilesLookAwayFromTheirColourForFortyDrawsAndStopWhenTheSandRunsOut) {
  BoardModel model = boardOf({"000"});
  const LessonRules rules(model, Lesson::FirstBoard);
  // A draw picks among the cells that are still sand: 0.0 takes column 0, the second 0.0 lands on
  // column 1 beside it, and 0.9 moves on to column 2. From then on 0.5 repeats.
  Draws draws{{0.0, 0.0, 0.9, 0.5}};
  const auto placed =
      placeEach(model, LessonRules::NUM_VALUE_TILES, [&](int k) { return rules.valueTile(k, draws.draw()); });
  // The second green is drawn next to the first, then again; the third finds only a cell between
  // two greens and takes it after its fortieth draw.
  EXPECT_EQ(cellsOf(placed), "0,0:1@0 2,0:1@1 1,0:1@2 ");
  EXPECT_EQ(draws.given, 1 + 2 + 40);
}

TEST(LessonRules, SmallTilesComeOnlyToABoardWithoutSmallTilesOrPairsAndStayApart) {
  // Sizes 1 to 3 over 1, 2 and 4 cells.
  const auto tile = [](int size, bool isVertical = false) {
    const int across = size == 1 ? 1 : 2;
    const int down = size == 3 ? 2 : 1;
    // Upright swaps the sides: size 2 is 2 x 1 when flat and 1 x 2 when upright.
    return TileValue{.color = Colors::GREEN, .size = size, .isVertical = isVertical,
                     .gridWidth = isVertical ? down : across, .gridHeight = isVertical ? across : down};
  };
  struct Case {
    const char* name;
    std::vector<TileValue> counted;
    double score;
    int wanted;
  };
  // A small tile or a pair of equal shapes on the board asks for nothing. A single sister asks for
  // four tiles at score 4 but two at 4.5, while a single flat tile asks for two even at score 0.
  const std::vector<Case> cases = {
      {"a small tile left", {tile(1)}, 0, 0},
      {"two sisters", {tile(3), tile(3)}, 0, 0},
      {"two flat tiles", {tile(2), tile(2)}, 0, 0},
      {"two upright tiles", {tile(2, true), tile(2, true)}, 0, 0},
      {"one sister early", {tile(3)}, 4, 4},
      {"one sister, half a point later", {tile(3)}, 4.5, 2},
      {"one flat tile", {tile(2)}, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardModel model = boardOf({"10000"});
    const LessonRules rules(model, Lesson::FirstBoard);
    BoardStats stats;
    // The stats are filled by hand and need not match the board above, which keeps the number
    // wanted apart from where the tiles land.
    for (const auto& value : c.counted) stats.countTile(value);
    const int wanted = rules.smallTilesWanted(stats, {.score = c.score});
    EXPECT_EQ(wanted, c.wanted);
    // A constant 0.0 still gives column 2 and then 4, so cells beside the green or a small tile
    // drop out before the draw picks. When four are wanted, the third call finds no cell and
    // placeEach stops at two.
    Draws draws{{0.0}};
    const auto placed = placeEach(model, wanted, [&](int k) { return rules.smallTile(k, draws.draw()); });
    // Away from the green and from each other: two cells at most on this row.
    EXPECT_EQ(cellsOf(placed), c.wanted ? "2,0:2@0 4,0:2@2 " : "");
  }
}

TEST(LessonRules, AfterAMamaMatchEachLessonRefillsInItsOwnColours) {
  // The board has a single row while the cells asked about lie in rows 1 to 3, so the colour must
  // come from the coordinates and the progress, not from a tile lying there.
  const BoardModel model = boardOf({"...."});
  struct Case {
    const char* name;
    Lesson lesson;
    LessonRules::Progress progress;
    bool refills;
    GridCell cell;
    int color;
  };
  // The Mama match count ends the refills: the second board has stopped by its third match, the
  // Mama lesson by its fourth. On the second board the move number picks the colours, and a move
  // without a table falls back to sand.
  const std::vector<Case> cases = {
      {"first board, even cell", Lesson::FirstBoard, {.section = 0, .mamaMatchesMade = 1}, true, {2, 2}, Colors::YELLOW},
      {"first board, odd cell", Lesson::FirstBoard, {.section = 0, .mamaMatchesMade = 1}, true, {1, 2}, Colors::GREEN},
      {"first board, later section", Lesson::FirstBoard, {.section = 1, .mamaMatchesMade = 1}, false, {1, 2}, 0},
      {"second board, first move, others", Lesson::SecondBoard, {.movesMade = 1, .mamaMatchesMade = 1}, true, {2, 1},
       Colors::PINK},
      {"second board, second move, listed", Lesson::SecondBoard, {.movesMade = 2, .mamaMatchesMade = 2}, true, {2, 1},
       Colors::PINK},
      {"second board, second move, others", Lesson::SecondBoard, {.movesMade = 2, .mamaMatchesMade = 2}, true, {1, 1},
       Colors::YELLOW},
      {"second board, no table for the move", Lesson::SecondBoard, {.movesMade = 3, .mamaMatchesMade = 1}, true,
       {1, 1}, Colors::SAND},
      {"second board, third Mama", Lesson::SecondBoard, {.mamaMatchesMade = 3}, false, {1, 1}, 0},
      {"Mama lesson, first", Lesson::MamaMatch, {.mamaMatchesMade = 1}, true, {2, 3}, Colors::GREEN},
      {"Mama lesson, third", Lesson::MamaMatch, {.mamaMatchesMade = 3}, true, {1, 3}, Colors::GREEN},
      {"Mama lesson, fourth", Lesson::MamaMatch, {.mamaMatchesMade = 4}, false, {1, 3}, 0},
      {"no lesson", Lesson::None, {.mamaMatchesMade = 1}, false, {1, 3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LessonRules rules(model, c.lesson);
    EXPECT_EQ(rules.refillsInLessonColors(c.progress), c.refills);
    // Without a refill the colour in the table is a filler, so it is not compared.
    if (c.refills) {
      EXPECT_EQ(rules.colorAfterMamaMatch(c.cell, c.progress), c.color);
    }
  }
}

TEST(LessonRules, AtASequencesEndTheFirstBoardGetsSmallTilesOrAGridlockAndTheSecondOpensItsCells) {
  const BoardModel model = boardOf({"0000", "0000", "0000", "0000", "0000", "0000", "0000"});
  BoardStats twoYellowFlats;
  for (int k = 0; k < 2; ++k) twoYellowFlats.countTile({.color = Colors::YELLOW, .size = 2, .gridWidth = 2});
  struct Case {
    const char* name;
    Lesson lesson;
    // Points at one of the two local stats objects, which must outlive the table.
    const BoardStats* stats;
    LessonRules::Progress progress;
    SequenceEnd end;
  };
  const BoardStats none;
  // In section 1 the first board goes by score: 100 brings the gridlock, 99 does not. The Mama
  // lesson is given both a move and two yellow flats, the triggers of the other two boards, and
  // still does nothing.
  const std::vector<Case> cases = {
      {"first board after a move", Lesson::FirstBoard, &none, {.movesMade = 1}, SequenceEnd::AddSmallTiles},
      {"first board, its score reached", Lesson::FirstBoard, &none, {.section = 1, .score = 100}, SequenceEnd::Gridlock},
      {"first board, short of the score", Lesson::FirstBoard, &none, {.section = 1, .score = 99}, SequenceEnd::Nothing},
      {"second board, two yellow flats", Lesson::SecondBoard, &twoYellowFlats, {}, SequenceEnd::OpenCells},
      {"second board, later section", Lesson::SecondBoard, &twoYellowFlats, {.section = 1}, SequenceEnd::Nothing},
      {"second board, no flats", Lesson::SecondBoard, &none, {}, SequenceEnd::Nothing},
      {"Mama lesson", Lesson::MamaMatch, &twoYellowFlats, {.movesMade = 1}, SequenceEnd::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LessonRules(model, c.lesson).atSequenceEnd(*c.stats, c.progress), c.end);
  }
  // Columns 4 and 5 down to row 6 open: a board without them keeps its shape.
  EXPECT_FALSE(LessonRules(model, Lesson::SecondBoard).opening());
  const BoardModel wide = boardOf({"000000", "000000", "000000", "000000", "000000", "000000", "000000"});
  const auto opening = LessonRules(wide, Lesson::SecondBoard).opening();
  ASSERT_TRUE(opening);
  // Two columns of seven rows, 0 to 6, make 14 cells; both tiles laid in them share beat 0.
  EXPECT_EQ(opening->cells.size(), 14u);
  EXPECT_EQ(cellsOf(opening->tiles), "4,5:2@0 5,2:2@0 ");
}

}  // namespace
}  // namespace pelloria
