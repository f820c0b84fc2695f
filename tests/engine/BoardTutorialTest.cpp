/*
 * Exercises the board's tutorial behaviour: which drags count while a sweet move is in progress,
 * which tiles a tap places, how call-outs lift tiles, and which colours refill a Mama match. Level
 * text with a FUELevelID selects the script under test, and mocks answer the board's questions
 * about the tutorial from the fixture's own members. A test calls begin() to store a sweet move
 * and let the board force its tile, then drags with move() or make(). An accepted drag clears
 * sweetMove through a mock, so a null pointer afterwards is the sign of success. The last two
 * tests play shipped levels, where each refill has to prepare the next move.
 */
#include "BoardFixture.h"
#include "ShippedSweetMoves.h"
#include "constants/Colors.h"
#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"

namespace pelloria::test {
namespace {

using Cell = FUESweetMove::Cell;

// Builds a level whose id picks the board's script. With the default largest size of 2, a merge of
// two size-2 tiles is already a Mama match, which keeps the refill tests short.
std::string tutorialLevel(int id, const std::vector<std::string>& lines, int colors = 3, int maxSize = 2) {
  return "<FUELevelID>" + std::to_string(id) + "</FUELevelID><_nTileColors>" + std::to_string(colors) +
         "</_nTileColors><_nMaxTileSize>" + std::to_string(maxSize) + "</_nMaxTileSize>" + layout(lines);
}
// In these layouts 'o' is sand, a digit a coloured tile, '#' a hole and 'd' a divisible tile. "=1"
// takes two characters because it is one flat tile over two cells.
const std::vector<std::string> SAND_6X6(6, "oooooo");

// The tutorial layer as the board sees it: it holds the sweet move in progress and ends it on a
// correct-place release, as the real layer does.
class BoardTutorialTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The lambdas read the members at call time, so a test may change sweetMove or section after
    // SetUp and the board sees the new value.
    ON_CALL(*panel->fue, currentSweetMove()).WillByDefault([this] { return sweetMove; });
    ON_CALL(*panel->fue, currentFUESection()).WillByDefault([this] { return section; });
    // The release callback is the one place where the fixture drops the move by itself; tests read
    // a null sweetMove as "accepted".
    ON_CALL(*panel->fue, onReleaseForcedTileDraggingInCorrectPlace()).WillByDefault([this] { sweetMove = nullptr; });
    // Return() keeps its own copy of the pointer, so a test must go on using this layer object;
    // assigning another to overLayer would not reach the board.
    ON_CALL(*panel, tilesOverFUEUILayer()).WillByDefault(::testing::Return(overLayer));
  }

  // The board call takes no argument, so the move has to be stored before it for the mock to hand
  // it over.
  void begin(std::shared_ptr<const FUESweetMove> move) {
    sweetMove = std::move(move);
    board->FUELogic_forceSweetMoveTileToDrag();
  }
  void begin(FUESweetMove move) { begin(std::make_shared<const FUESweetMove>(std::move(move))); }
  // A shipped move, made by its finger's way from its tile's cell.
  void make(const testing::SweetMovePlay& sweet) {
    move(sweet.move->tileLoc().col, sweet.move->tileLoc().row, sweet.finger);
  }

  // Path entries are steps, not cells: {-1, 0} then {0, -1} is the drag "LU". The future pair
  // gives the top left cell and the width and height in cells, so {1, 0} with {2, 1} covers (1, 0)
  // and (2, 0). Passing {} for the path means no path at all, not an empty one.
  static FUESweetMove sweet(Cell tile, std::optional<std::vector<Cell>> path, std::optional<Cell> future = {},
                            std::optional<Cell> futureSize = {}, std::optional<Cell> other = {}) {
    return FUESweetMove(false, 0, "", tile, other, std::move(path), false, false, future, futureSize);
  }

  int colorAt(int col, int row) const { return board->getTileColorFromGridSpace(col, row); }

  // Coloured tiles of size 1, by colour (index 0 unused).
  std::array<int, 4> size1Counts() const {
    // Counts tiles rather than cells. Colours outside 1 to 3 are skipped, which also keeps the
    // index inside the array.
    std::array<int, 4> counts{};
    for (const auto& tile : board->tiles())
      if (tile->size() == 1 && tile->myColor() > 0 && tile->myColor() < 4) ++counts[tile->myColor()];
    return counts;
  }

  // Looks at the four neighbours of one cell, so the answer is complete only for size-1 tiles. At
  // the edge it also asks about cells off the grid and relies on their colour not being above 0.
  bool touchesColoredTile(const Tile& tile) const {
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      if (colorAt(tile.col() + dx, tile.row() + dy) > 0) return true;
    return false;
  }

  // Null while no sweet move is in progress.
  std::shared_ptr<const FUESweetMove> sweetMove;
  int section = 0;
  std::shared_ptr<platform::Sprite> overLayer = platform::Sprite::create();
};

TEST_F(BoardTutorialTest, LevelsWithoutBoardHooksIgnoreTapsAndSweetMoves) {
  for (const char* id : {"", "<FUELevelID>3</FUELevelID>", "<FUELevelID>4</FUELevelID>", "<FUELevelID>6</FUELevelID>"}) {
    SCOPED_TRACE(id);
    build(plainLevel({"1ooooo"}, id));
    const std::string before = boardState();
    board->onFUENextButtonClicked(0, 1);
    board->onFUENextButtonClicked(1, 0);
    // Tile and step would suit a scripted level, so a forced tile here could only mean that the
    // level id was ignored.
    begin(sweet({0, 0}, std::vector<Cell>{{1, 0}}));
    EXPECT_FALSE(board->fueTileForcedToDrag());
    EXPECT_EQ(boardState(), before);
  }
}

TEST_F(BoardTutorialTest, ASweetMoveOnACellWithoutATileForcesNothing) {
  // One hole inside the grid, then a cell past its far corner and one before its first column.
  for (const Cell cell : {Cell{1, 0}, Cell{9, 9}, Cell{-1, 0}}) {
    SCOPED_TRACE(std::to_string(cell.col) + "," + std::to_string(cell.row));
    build(tutorialLevel(2, {"1#2ooo", "oooooo", "3ooooo", "oooooo", "oooooo", "oooooo"}));
    // The path asks for two steps right, while the drag below takes one from another tile. That it
    // still counts shows that no part of the unusable move is enforced.
    begin(sweet(cell, std::vector<Cell>{{1, 0}, {1, 0}}, Cell{4, 1}, Cell{2, 2}));
    EXPECT_FALSE(board->fueTileForcedToDrag());
    move(0, 2, "R");  // any tile drags, and its move counts as any move would
    EXPECT_EQ(dataManager->numMovesMade(), 1);
  }
}

TEST_F(BoardTutorialTest, CallOutsLightTilesLiftThemOverTheTutorialAndBringThemToTheFront) {
  build(tutorialLevel(2, {"1o2#oo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}));
  const auto tile = tileAt(0, 0);
  const auto partner = tileAt(2, 0);
  // Stored directly instead of through begin(), since call-outs need the move but no forced drag.
  sweetMove = std::make_shared<const FUESweetMove>(sweet({0, 0}, {}, {}, {}, Cell{2, 0}));

  // With both flags set, the tile and its partner get highlight and border and change parent to
  // the tutorial's layer. The call without arguments further down returns them to the tile layer
  // without borders.
  board->FUE_calloutSweetMoveTiles(true, true);
  for (const auto& each : {tile, partner}) {
    ASSERT_TRUE(each->fueCalloutHighlight() && each->fueCalloutBorder());
    EXPECT_TRUE(each->fueCalloutHighlight()->visible());
    EXPECT_TRUE(each->fueCalloutBorder()->visible());
    EXPECT_EQ(each->parent(), overLayer.get());
  }
  // Borders and highlights are taken off separately: the highlight has to survive this call and go
  // with the next removal.
  board->FUE_removeAllTileCalloutBorders();
  EXPECT_FALSE(tile->fueCalloutBorder()->visible());
  EXPECT_TRUE(tile->fueCalloutHighlight()->visible());
  board->FUE_removeAllTileCalloutHighlights();
  EXPECT_FALSE(partner->fueCalloutHighlight()->visible());

  board->FUE_calloutSweetMoveTiles();
  EXPECT_EQ(tile->parent(), board->tileLayer().get());
  // The last child is drawn on top, so this index means that no other tile covers the partner.
  EXPECT_EQ(board->tileLayer()->getChildIndex(partner.get()), board->tileLayer()->numChildren() - 1);
  EXPECT_FALSE(tile->fueCalloutBorder()->visible());

  // A hole, a cell off the grid and a move naming them: nothing moves, nothing breaks.
  sweetMove = std::make_shared<const FUESweetMove>(sweet({3, 0}, {}, {}, {}, Cell{-1, 7}));
  board->FUE_calloutSweetMoveTiles(true, true);
  board->FUE_moveTileAtOverFUELayer(3, 0);
  // Column 6 is the first one past a grid of six columns.
  board->FUE_moveTileAtOverFUELayer(6, 0);
  EXPECT_EQ(overLayer->numChildren(), 0);

  // A lifted tile that merges away leaves the layer with the board.
  build(tutorialLevel(2, {"1o1ooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}));
  board->FUE_moveTileAtOverFUELayer(2, 0);
  ASSERT_EQ(overLayer->numChildren(), 1);
  // The green from (0, 0) stops at (1, 0) and merges with the lifted tile at (2, 0). The layer
  // outlives the board's tiles, so a merge that forgot the changed parent would leave a stale
  // picture there.
  move(0, 0, "R");
  EXPECT_EQ(overLayer->numChildren(), 0);
  EXPECT_EQ(tileAt(1, 0)->size(), 2);
}

// A sweet move without a path is judged by the cells of the tile it must make.
TEST_F(BoardTutorialTest, AFreeForcedDragCountsOnlyWhenItsFutureTileWillForm) {
  // The row is the top line of the level; future and size describe the rectangle that has to end
  // up as one tile.
  struct Case {
    const char* name;
    std::string row;
    Cell start;
    std::string steps;
    Cell future;
    Cell size;
    bool isAccepted;
  };
  // In each case the dragged tile makes one step right. In the first it lands on (1, 0) beside the
  // green at (2, 0), so both cells of the rectangle match. In the third the rectangle starts at
  // (0, 0), which holds sand after the swap. In the last it spans columns 4 to 6, but the grid
  // ends at 5.
  const std::vector<Case> cases = {
      {"an equal partner", "1o1ooo", {0, 0}, "R", {1, 0}, {2, 1}, true},
      {"a partner of another colour", "1o2ooo", {0, 0}, "R", {1, 0}, {2, 1}, false},
      {"sand in the rectangle", "1o1ooo", {0, 0}, "R", {0, 0}, {2, 1}, false},
      {"a hole in the rectangle", "1o1#oo", {0, 0}, "R", {1, 0}, {3, 1}, false},
      {"a rectangle past the grid", "ooo1o1", {3, 0}, "R", {4, 0}, {3, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(tutorialLevel(2, {c.row, "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}));
    const auto forced = tileAt(c.start.col, c.start.row);
    begin(sweet(c.start, {}, c.future, c.size));
    ASSERT_EQ(board->fueTileForcedToDrag(), forced);
    move(c.start.col, c.start.row, c.steps);
    EXPECT_EQ(dataManager->numMovesMade(), c.isAccepted ? 1 : 0);
    // A refused drag leaves the tile forced, so the player can try again; acceptance releases it.
    EXPECT_EQ(board->fueTileForcedToDrag() == nullptr, c.isAccepted);
    if (!c.isAccepted) {
      // Compares the tile object, not just its colour, so a replacement tile of equal looks would
      // fail.
      EXPECT_EQ(tileAt(c.start.col, c.start.row), forced) << "everything went back";
    }
  }
}

TEST_F(BoardTutorialTest, AfterTwoMamaMatchesOnLevel5OnlyTwoStepsEndingInColumn0Row1Or3Count) {
  struct Case {
    const char* name;
    int mamas;
    Cell start;
    std::string steps;
    bool isAccepted;
  };
  // The steps "LU" take (1, 2) to (0, 1) and (1, 4) to (0, 3), the two accepted ends. From (2, 2)
  // the same steps end on (1, 1): right path, wrong column. With one Mama match made, that drag
  // passes because the path is enough.
  const std::vector<Case> cases = {
      {"into row 1", 2, {1, 2}, "LU", true},
      {"into row 3", 2, {1, 4}, "LU", true},
      {"the path done, column 1", 2, {2, 2}, "LU", false},
      {"one step", 2, {1, 2}, "L", false},
      {"one Mama match: the path alone", 1, {2, 2}, "LU", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines(7, "oooooo");
    lines[c.start.row][c.start.col] = '1';
    build(tutorialLevel(5, lines));
    dataManager->setMamaMatchesMade(c.mamas);
    begin(sweet(c.start, std::vector<Cell>{{-1, 0}, {0, -1}}));
    move(c.start.col, c.start.row, c.steps);
    EXPECT_EQ(dataManager->numMovesMade(), c.isAccepted ? 1 : 0);
    // The level has a single green, so its colour at the start cell tells whether it was put back.
    EXPECT_EQ(colorAt(c.start.col, c.start.row) == Colors::GREEN, !c.isAccepted);
  }
}

TEST_F(BoardTutorialTest, Level1TapsPlaceYellowsThenTheTenTilesAndAMergeBringsTwoNewYellows) {
  build(tutorialLevel(1, SAND_6X6));
  board->onFUENextButtonClicked(0, 2);  // not a step with tiles
  EXPECT_EQ(size1Counts()[Colors::YELLOW], 0);
  board->onFUENextButtonClicked(0, 1);
  for (const Cell cell : {Cell{1, 1}, Cell{4, 3}}) {
    const auto tile = tileAt(cell.col, cell.row);
    EXPECT_EQ(tile->myColor(), Colors::YELLOW);
    EXPECT_EQ(tile->size(), 1);
  }
  // Lets the placed tiles finish growing in before one of them is dragged.
  settle();

  // Two steps right and two down lead from (1, 1) to (3, 3).
  move(1, 1, "RRDD");  // next to (4, 3): one flat yellow, no size-1 tile left
  ASSERT_EQ(tileAt(3, 3)->size(), 2);
  const auto& tiles = board->tiles();
  std::vector<std::shared_ptr<Tile>> fresh;
  std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(fresh),
               [](const auto& tile) { return tile->size() == 1 && tile->myColor() == Colors::YELLOW; });
  ASSERT_EQ(fresh.size(), 2u);
  // A new yellow beside a coloured tile could merge or block at once, so the draw has to keep
  // clear of them.
  for (const auto& tile : fresh) EXPECT_FALSE(touchesColoredTile(*tile)) << tile->col() << "," << tile->row();

  build(tutorialLevel(1, SAND_6X6));
  board->onFUENextButtonClicked(1, 0);
  // Six greens and four yellows make up the ten tiles.
  EXPECT_EQ(size1Counts()[Colors::GREEN], 6);
  EXPECT_EQ(size1Counts()[Colors::YELLOW], 4);
  board->destroy();  // mid grow-in: nothing left scheduled calls into it
  board.reset();
  // Runs the clock on after the board is gone, so that a callback left behind would fire here.
  advance(2);
}

// A sand swap is a move; the end of its merging sequence asks for new size-1 tiles.
TEST_F(BoardTutorialTest, Level1AddsSize1TilesOnlyWhileFewBigTilesAndNoSmallOnesAreLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string specifics;
    int added;
  };
  // Size 3 is a square of two by two cells, placed here with its top left cell in row 0.
  const auto square = [](int col, int color) { return specific(col, 0, color, 3); };
  // Orientation matters as well as number: one flat and one upright tile still bring 2 yellows,
  // while two flat ones bring none. A lone square brings 4, a second square stops the supply.
  const std::vector<Case> cases = {
      {"nothing coloured", {}, "", 2},
      {"one flat and one upright", {"=1|ooo", "oo2ooo"}, "", 2},
      {"one square", {}, square(0, 1), 4},
      {"a coloured size-1 tile", {"oooo1o"}, "", 0},
      {"two squares", {}, square(0, 1) + square(3, 2), 0},
      {"two flat", {"=1o=2o"}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(plainLevel(c.lines, "<FUELevelID>1</FUELevelID><_nMaxTileSize>3</_nMaxTileSize>" +
                                  (c.specifics.empty() ? "" : "<SpecificTiles>" + c.specifics + "</SpecificTiles>")));
    const int before = size1Counts()[Colors::YELLOW];
    // Swaps two sand tiles in the bottom row, away from the tiles of the cases, so the swap itself
    // merges nothing.
    move(0, 5, "R");
    EXPECT_EQ(size1Counts()[Colors::YELLOW] - before, c.added);
  }
}

TEST_F(BoardTutorialTest, TheTutorialsDrawsEndOnBoardsWithLittleOrNoSand) {
  // No sand at all: no tile, no hang.
  std::vector<std::string> divisible(6, "dddddd");
  // A draw that repeated until it hit sand would never return on this board.
  build(plainLevel(divisible, "<FUELevelID>1</FUELevelID>"));
  const std::string before = boardState();
  board->onFUENextButtonClicked(1, 0);
  EXPECT_EQ(boardState(), before);
  // The merging end makes its own draw for yellows, which has to give up too.
  move(0, 5, "R");
  EXPECT_EQ(size1Counts()[Colors::YELLOW], 0);

  // One sand cell, beside a green tile: the first green takes it on its 40th draw and merges.
  divisible[0] = "o1dddd";
  build(plainLevel(divisible, "<FUELevelID>1</FUELevelID>"));
  board->onFUENextButtonClicked(1, 0);
  EXPECT_EQ(colorAt(0, 0), Colors::GREEN);
  EXPECT_EQ(size1Counts()[Colors::YELLOW], 0);
  // The colour is checked before this and the size after it, because the merge with the green at
  // (1, 0) comes only once the new tile has settled.
  settle();
  EXPECT_EQ(tileAt(0, 0)->size(), 2);
}

// A flat green pair at rows 3 and 5 stacks into a Mama match; its four cells refill by the table.
TEST_F(BoardTutorialTest, AMamaMatchOnATutorialLevelRefillsItsCellsByTheTutorialsTable) {
  // The two counters are set before the drag, so they hold the values from before the Mama match
  // that the case produces.
  struct Case {
    const char* name;
    int id;
    int mamasBefore;
    int movesBefore;
    int section;
    std::vector<int> colors;  // (2,3), (3,3), (2,4), (3,4); empty: random
  };
  constexpr int G = Colors::GREEN, Y = Colors::YELLOW, P = Colors::PINK;
  // The third level 2 case keeps one move made but has two earlier Mama matches and refills at
  // random, so the move number alone does not choose the colours.
  const std::vector<Case> cases = {
      {"level 1: a checkerboard", 1, 0, 0, 0, {G, Y, Y, G}},
      {"level 1, second Mama match", 1, 1, 0, 0, {}},
      {"level 1, section 1", 1, 0, 0, 1, {}},
      {"level 2, move 1", 2, 0, 0, 0, {P, P, P, P}},
      {"level 2, move 2", 2, 1, 1, 0, {Y, Y, Y, Y}},
      {"level 2, third Mama match", 2, 2, 1, 0, {}},
      {"level 5, first", 5, 0, 0, 0, {G, Y, Y, Y}},
      {"level 5, second", 5, 1, 0, 0, {P, G, Y, G}},
      {"level 5, third", 5, 2, 0, 0, {Y, Y, Y, Y}},
      {"level 5, fourth", 5, 3, 0, 0, {}},
      {"level 3", 3, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    section = c.section;
    build(tutorialLevel(c.id, {"oooooo", "oooooo", "oooooo", "oo=1oo", "oooooo", "oo=1oo", "oooooo"}));
    dataManager->setMamaMatchesMade(c.mamasBefore);
    dataManager->setNumMovesMade(c.movesBefore);
    // The lower pair rises from row 5 to row 4, right under the pair in row 3; past the largest
    // size of 2 the two clear cells (2, 3) to (3, 4). The ticks are counted instead of settling
    // the board, as equal refills could merge and hide the colours.
    drag(2, 5, "U");
    tick(10);  // cleared and refilled, not yet checked again
    const std::vector<int> found = {colorAt(2, 3), colorAt(3, 3), colorAt(2, 4), colorAt(3, 4)};
    if (!c.colors.empty()) {
      EXPECT_EQ(found, c.colors);
    } else {
      // A random refill can only be held to being coloured, not sand.
      for (const int color : found) EXPECT_GT(color, Colors::SAND);
    }
  }
}

// Exactly two flat tiles and two yellow ones at a merging end of level 2: here, the build's.
TEST_F(BoardTutorialTest, Level2WidensItsBoardOnlyWhenColumns4And5ReachRow6) {
  // "=1" and "=2" are the two flat tiles; "=2" and the single "2" are the two yellow ones. Columns
  // 4 and 5 start as holes through row 6.
  std::vector<std::string> lines = {"=1oo##", "oooo##", "=2oo##", "oooo##", "2ooo##", "oooo##", "oooo##"};
  build(tutorialLevel(2, lines, 2));
  for (int col = 4; col <= 5; ++col) {
    for (int row = 0; row <= 6; ++row) {
      EXPECT_TRUE(board->model().isPlayable(col, row));
      EXPECT_TRUE(tileAt(col, row)) << col << "," << row;
    }
  }
  // The square covers columns 4 and 5 in rows 5 and 6, which is why the holes must reach row 6.
  // Its size 3 is above the level's own largest size of 2.
  const auto square = tileAt(4, 5);
  EXPECT_EQ(square->size(), 3);
  EXPECT_EQ(square->myColor(), Colors::YELLOW);
  EXPECT_EQ(square->col(), 4);
  const auto upright = tileAt(5, 2);
  EXPECT_TRUE(upright->isVertical());
  EXPECT_EQ(upright->row(), 2);
  EXPECT_EQ(upright->myColor(), Colors::YELLOW);
  // Widening also raises the number of colours from 2 to 3.
  EXPECT_EQ(grid().totalTileColors(), 3);

  // Without the last line the holes end at row 5. The tile counts are unchanged, so only the
  // missing row can stop the widening.
  lines.pop_back();
  build(tutorialLevel(2, lines, 2));
  EXPECT_FALSE(board->model().isPlayable(4, 0));
  EXPECT_FALSE(tileAt(5, 2));
  EXPECT_EQ(grid().totalTileColors(), 2);
}

// The shipped level 2: each shuffle makes a Mini Mama and the scripted refills set up the next
// one; the board never meets the widening's counts.
TEST_F(BoardTutorialTest, TheThreeShufflesMakeMiniMamasPinkYellowPink) {
  build(shippedLevel(2), 2);
  ASSERT_EQ(dataManager->fueLevelID(), 2);
  // Shared with the listener, which the fixture keeps in its list and which may outlive this
  // function's locals.
  auto mamas = std::make_shared<std::vector<std::string>>();
  listeners.push_back(platform::makeListener([mamas](platform::Event& event) {
    mamas->push_back(std::any_cast<AchievementEvent::MamaMatch>(event.data()).color);
  }));
  bus->addDisplayEventListener(AchievementEvent::ON_MAMA_MATCH_MADE, listeners.back());
  const auto finish = [this](int moves) {
    EXPECT_FALSE(sweetMove) << "accepted at the first try";
    EXPECT_EQ(dataManager->numMovesMade(), moves);
    const BoardStats& counts = board->boardStats();
    // Both counts at 2 would set off the widening, so they are checked after each shuffle.
    EXPECT_FALSE(counts.numHorizontalTiles() == 2 && counts.numTilesOfColor()[Colors::YELLOW] == 2);
  };

  const auto shuffles = testing::level2SweetMoves();
  begin(shuffles[0].move);
  make(shuffles[0]);  // the finger along the drawn path: the first step is two cells
  finish(1);
  EXPECT_EQ(tileAt(5, 1)->size(), 2) << "the first refill's pink pair stood up in column 5";
  EXPECT_EQ(tileAt(5, 1)->myColor(), Colors::PINK);

  begin(shuffles[1].move);
  ASSERT_EQ(board->fueTileForcedToDrag()->myColor(), Colors::YELLOW);
  make(shuffles[1]);
  finish(2);
  EXPECT_EQ(colorAt(1, 2), Colors::GREEN);
  EXPECT_EQ(colorAt(2, 1), Colors::PINK);

  begin(shuffles[2].move);
  // Lifts the pink pair in column 5 first: a partner drawn on the tutorial's layer must still
  // merge.
  board->FUE_moveTileAtOverFUELayer(5, 1);
  make(shuffles[2]);
  finish(3);
  EXPECT_EQ(*mamas, (std::vector<std::string>{"pink", "yellow", "pink"}));
}

// The shipped Mama-match tutorial: six sweet moves, each taken at the first try with the finger
// along the drawn path; the refills after the first three Mama matches set up the next.
TEST_F(BoardTutorialTest, TheMamaMatchTutorialsSixSweetMovesMakeFourMamaMatches) {
  build(shippedLevel(9), 9);
  // The level number in the shipped file and the tutorial id are separate: level 9 runs script 5.
  ASSERT_EQ(dataManager->fueLevelID(), 5);
  ASSERT_EQ(grid().maxTileSize(), 3);
  const auto moves = testing::level9SweetMoves();
  // Mama matches expected after each move. With a largest size of 3 the first two moves only build
  // squares, and the third merges them.
  const int mamas[] = {0, 0, 1, 2, 3, 4};
  for (std::size_t k = 0; k < moves.size(); ++k) {
    SCOPED_TRACE("move " + std::to_string(k + 1));
    begin(moves[k].move);
    ASSERT_TRUE(board->fueTileForcedToDrag());
    make(moves[k]);
    EXPECT_FALSE(sweetMove) << "accepted at the first try";
    EXPECT_EQ(dataManager->numMovesMade(), static_cast<int>(k + 1));
    EXPECT_EQ(dataManager->mamaMatchesMade(), mamas[k]);
  }
}

}  // namespace
}  // namespace pelloria::test
