#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayScreenFixture.h"
#include "ShownPlay.h"
#include "constants/Colors.h"
#include "core/ui/QorTextField.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "engine/Board.h"
#include "engine/FUESweetMove.h"
#include "engine/ShippedSweetMoves.h"
#include "engine/model/BoardStats.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "engine/ui/CalloutArrow.h"
#include "engine/ui/FUEMiniMamaUI.h"
#include "engine/ui/FUEUI.h"
#include "engine/ui/GameUI.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "ui/Narrator.h"

namespace pelloria {
namespace {

using namespace e2e;

// Whether the small tile standing at (col, row) would touch an equal small tile other than the
// one at `except`.
bool wouldPair(const Board& board, const Tile& tile, int col, int row, std::pair<int, int> except) {
  for (const auto& [letter, step] : STEPS) {
    const std::pair cell{col + step.first, row + step.second};
    const auto next = cell == except ? nullptr : tileAt(board, cell.first, cell.second);
    if (isSmall(next) && next->myColor() == tile.myColor()) return true;
  }
  return false;
}

// A one-cell drag that trades two small tiles of two colours, one that lines up no pair where the
// board has one: the move counts and, mostly, nothing merges. Tiles in the box from `avoidFrom` to
// `avoidTo` (columns and rows, inclusive) stay where they are.
std::optional<Drag> swapMove(const Board& board, std::pair<int, int> avoidFrom = {-1, -1},
                             std::pair<int, int> avoidTo = {-1, -1}) {
  const auto avoided = [&](int col, int row) {
    return col >= avoidFrom.first && col <= avoidTo.first && row >= avoidFrom.second && row <= avoidTo.second;
  };
  std::optional<Drag> any;
  for (const auto& tile : board.tiles()) {
    if (!isSmall(tile) || avoided(tile->col(), tile->row())) continue;
    for (const auto& [letter, step] : STEPS) {
      const int col = tile->col() + step.first, row = tile->row() + step.second;
      const auto other = tileAt(board, col, row);
      if (!isSmall(other) || other->myColor() == tile->myColor() || avoided(col, row)) continue;
      const Drag swap{tile->col(), tile->row(), std::string(1, letter)};
      if (!wouldPair(board, *tile, col, row, {tile->col(), tile->row()}) &&
          !wouldPair(board, *other, tile->col(), tile->row(), {col, row}))
        return swap;
      if (!any) any = swap;
    }
  }
  return any;
}

// A one-cell trade of two small tiles after which one of them pairs with an equal small tile into a
// sister that lies along an equal sister: the two sisters then make a Mini Mama.
std::optional<Drag> mamaSwap(const Board& board) {
  const auto sisterAt = [&](int col, int row, int color, bool isFlat) {
    const auto tile = tileAt(board, col, row);
    return tile && tile->col() == col && tile->row() == row && tile->size() == 2 && tile->myColor() == color &&
           (tile->gridWidth() == 2) == isFlat;
  };
  for (const auto& tile : board.tiles()) {
    if (!isSmall(tile)) continue;
    for (const auto& [letter, step] : STEPS) {
      const int col = tile->col() + step.first, row = tile->row() + step.second;
      const auto other = tileAt(board, col, row);
      if (!isSmall(other) || other->myColor() == tile->myColor()) continue;
      for (const auto& [unused, side] : STEPS) {
        const auto partner = tileAt(board, col + side.first, row + side.second);
        if (partner == tile || !isSmall(partner) || partner->myColor() != tile->myColor()) continue;
        const int left = std::min(col, partner->col()), top = std::min(row, partner->row());
        const bool isFlat = side.second == 0;
        const int color = tile->myColor();
        if (isFlat ? sisterAt(left, top - 1, color, true) || sisterAt(left, top + 1, color, true)
                   : sisterAt(left - 1, top, color, false) || sisterAt(left + 1, top, color, false))
          return Drag{tile->col(), tile->row(), std::string(1, letter)};
      }
    }
  }
  return std::nullopt;
}

// The shipped tutorial levels played on the whole game through the runtime's touches, as a
// player would: the real play screen, board, HUD, narrator and overlay, on virtual time; only the
// board's random draws are the test's.
class TutorialReplay : public e2e::PlayScreenFixture {
 protected:
  void SetUp() override {
    PlayScreenFixture::SetUp();
    usesShippedLevels = true;
  }

  FUEUI& fue() const { return *screen()->tutorial(); }
  Board& board() const { return *screen()->board(); }

  void touchButton(platform::DisplayObject& button) {
    const auto bounds = button.getBounds(nullptr);
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  }
  void undo() {
    runtime->advance(400);
    touchButton(*screen()->hud()->undoButton());
    settle();
  }

  // Every tile, where it lies, and the moves made: what a touch that must not reach the board
  // leaves as it was.
  std::string boardText() const {
    std::string text = "moves " + std::to_string(data().numMovesMade());
    for (const auto& tile : board().tiles())
      text += " " + std::to_string(tile->col()) + "," + std::to_string(tile->row()) + ":" +
              std::to_string(tile->myColor()) + "/" + std::to_string(tile->gridWidth()) + "x" +
              std::to_string(tile->gridHeight());
    return text;
  }

  // Plays a tutorial's course, one letter an action:
  //   A  once both answer buttons have popped in, a touch beside them (which must not tap
  //      through), then "yes";
  //   T  a touch once the dialogue has shown for longer than the tap-through's 0.8 s;
  //   H  a touch once the sweet move's header has its name slid in (1.5 s);
  //   ~  0.4 s pass;
  //   !  the next sweet move's drag at once, which must leave the board as it was;
  //   0-9 that sweet move, once the scrim and the header have gone, followed along what the
//      overlay shows: counted at the first try.
  // `check` runs after every action.
  void play(const std::string& course, const std::vector<testing::SweetMovePlay>& moves,
            const std::function<void()>& check = {}) {
    std::size_t next = 0;  // the sweet move to come
    for (const char action : course) {
      SCOPED_TRACE(std::string("action ") + action + ", step " + std::to_string(fue().currentFUEStep()));
      if (action == 'A') {
        runtime->advance(1600);
        const int step = fue().currentFUEStep();
        tap();  // over the board: under a scrim it only taps through
        EXPECT_EQ(fue().currentFUEStep(), step) << "no tap through the answer buttons";
        touchButton(*fue().yesButton());
      } else if (action == 'T') {
        runtime->advance(900);
        tap();
      } else if (action == 'H') {
        runtime->advance(1600);
        EXPECT_TRUE(fue().isSweetMoveHeaderShowingFinished());
        tap();
      } else if (action == '~') {
        runtime->advance(400);
      } else if (action == '!') {
        const std::string before = boardText();
        const Drag held = sweetDrag(moves.at(next));
        drag(held.col, held.row, held.finger, 0);
        settle();
        EXPECT_EQ(boardText(), before) << "the board took a held touch";
      } else {
        next = static_cast<std::size_t>(action - '0');
        followShown(moves.at(next++));
      }
      expectShownInBounds();
      if (check) check();
    }
  }

  // A field's glyphs on the stage (the field unscaled and unturned).
  static platform::Rectangle glyphsOnStage(QorTextField& field) {
    const auto bounds = field.textBounds().value_or(platform::Rectangle{});
    const auto at = field.localToGlobal({bounds.x, bounds.y});
    return {at.x, at.y, bounds.width, bounds.height};
  }
  static bool overlap(const platform::Rectangle& a, const platform::Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
  }
  static void expectInside(const platform::Rectangle& inner, const platform::Rectangle& outer, const char* what) {
    EXPECT_TRUE(inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
                inner.bottom() <= outer.bottom())
        << what << " at " << inner.x << "," << inner.y << " " << inner.width << "x" << inner.height << " leaves "
        << outer.x << "," << outer.y << " " << outer.width << "x" << outer.height;
  }
  // What the overlay shows stays where it can be read and leaves the tile to drag in sight: a
  // finished header's number inside its ribbon and its name on one line inside the stage, no
  // header once the board takes touches, and every speech bubble inside the stage and off the
  // forced tile.
  void expectShownInBounds() {
    if (!screen()) return;
    const platform::Rectangle stage = {0, 0, 480, 762};
    auto& header = *fue().sweetMoveHeaderLabel();
    if (fue().isSweetMoveHeaderShowingFinished() && header.alpha() >= 1) {
      expectInside(glyphsOnStage(header), fue().sweetMoveHeaderBack()->getBounds(nullptr), "the header's number");
      auto& name = *fue().sweetMoveNameLabel();
      const auto line = glyphsOnStage(name);
      expectInside(line, stage, "the header's name");
      EXPECT_LT(line.height, 64) << "the name on one line";
    }
    if (fue().isGameplayAllowed()) {
      EXPECT_FALSE(header.visible() || fue().sweetMoveNameLabel()->visible() || fue().sweetMoveHeaderBack()->visible())
          << "a header over the board while it takes a move";
    }
    const auto& narrator = *fue().narrator();
    if (narrator.visible() && narrator.speechBubbleBody()->visible()) {
      const auto bubble = narrator.speechBubbleBounds();
      expectInside(bubble, stage, "a speech bubble");
      if (const auto tile = board().fueTileForcedToDrag(); tile && fue().currentSweetMove()) {
        const double d = grid().tileDiameter();
        const platform::Rectangle cells = {static_cast<float>(grid().gridX() + tile->col() * d),
                                           static_cast<float>(grid().gridY() + tile->row() * d),
                                           static_cast<float>(tile->gridWidth() * d),
                                           static_cast<float>(tile->gridHeight() * d)};
        EXPECT_FALSE(overlap(bubble, cells)) << "a speech bubble over the tile to drag";
      }
    }
  }
  // The move's tile pressed at its cell's centre and moved along the finger's way.
  static Drag sweetDrag(const testing::SweetMovePlay& sweet) {
    return {sweet.move->tileLoc().col, sweet.move->tileLoc().row, sweet.finger};
  }
  // The sweet move made as a player follows what the overlay shows, once scrims and headers have
  // gone: the finger pressed on the tile's centre and slid along the shown way (a path drawn only
  // while the tile is held is read once it is held). At every point of a drawn path the tile's
  // centre stands on that point; the release counts one move.
  void followShown(const testing::SweetMovePlay& sweet) {
    runtime->advance(700);
    ASSERT_EQ(fue().currentSweetMove(), sweet.move);
    ASSERT_TRUE(board().fueTileForcedToDrag()) << "no tile at the move's cell";
    const int made = data().numMovesMade();
    const bool isShown = followShownMove(*runtime, fue(), board(), [&](const Tile& tile, const auto& way, std::size_t k) {
      if (!sweet.move->path()) return;
      EXPECT_NEAR(centreOf(tile).x, way[k].x, 1) << "point " << k;
      EXPECT_NEAR(centreOf(tile).y, way[k].y, 1) << "point " << k;
    });
    ASSERT_TRUE(isShown) << "nothing shown to follow";
    settle();
    EXPECT_EQ(data().numMovesMade(), made + 1) << "refused: " << sweet.finger;
  }
  // The player's drag once scrims and headers have gone: it counts as one move.
  void make(const std::optional<Drag>& move) {
    ASSERT_TRUE(move) << "no such drag on the board: " << boardText();
    runtime->advance(700);
    const int made = data().numMovesMade();
    drag(move->col, move->row, move->finger, 0);
    settle();
    EXPECT_EQ(data().numMovesMade(), made + 1) << "refused: " << move->col << "," << move->row << " " << move->finger;
  }
  // Until the board's merging sequence has ended (a Mama match and its refill take a while).
  void settle() {
    runtime->advance(100);  // the lift's frame
    for (int wait = 0; wait < 100 && !board().isIdle(); ++wait) runtime->advance(100);
    EXPECT_TRUE(board().isIdle());
  }

  // The level ended by its script: the next level's screen is open, the gameplay ended once as
  // won, and no end-of-level popup came.
  void expectSilentAdvance(int level, std::size_t from) {
    EXPECT_EQ(data().currentLevel(), level + 1);
    ASSERT_TRUE(screen());
    const std::string name = std::to_string(level);
    EXPECT_EQ(traced("endGamePlay " + name + " ", from).size(), 1u);
    EXPECT_EQ(traced("endGamePlay " + name + " Succeeded", from).size(), 1u);
    EXPECT_EQ(traced("beginGamePlay " + std::to_string(level + 1) + " ", from).size(), 1u);
    EXPECT_EQ(traced("flow openGameOverPopup", from).size(), 0u);
    EXPECT_TRUE(data().levelsData()->levels()[level]->didCompleteLevel());
  }
};

// Level 2 asks, shows the Shuffle's header and has it made three times; held touches (the answer
// buttons, the header, the scrim's fade after a tap) never reach the board, and at no end of a
// merging sequence does the board meet its widening's counts.
TEST_F(TutorialReplay, Level2TeachesTheShuffleInThreeMovesAndMovesOnSilently) {
  startGame();
  const std::size_t from = trace.size();
  openLevel(2);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_LEVEL_2);
  const auto isWideningDue = [this] {
    const BoardStats& counts = board().boardStats();
    return counts.numHorizontalTiles() == 2 && counts.numTilesOfColor()[Colors::YELLOW] == 2;
  };
  EXPECT_FALSE(isWideningDue()) << "at the build";
  play("!AT~!HT!01T2T", testing::level2SweetMoves(), [&] {
    if (data().currentLevel() == 2) {
      EXPECT_FALSE(isWideningDue());
    }
  });
  expectSilentAdvance(2, from);
}

// Level 9: two 2x2 tiles, their Mama match, the Kerfuffle with its header, again without, and the
// Big Bully with its header; the tap after the fourth Mama match moves on.
TEST_F(TutorialReplay, Level9LeadsSixSweetMovesToFourMamaMatchesAndMovesOnSilently) {
  startGame();
  const std::size_t from = trace.size();
  openLevel(9);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_INTRO_TO_MAMA_MATCH);
  play("TT012THT34TH5T", testing::level9SweetMoves());
  expectSilentAdvance(9, from);
}

// Level 1 on its board of sand: the first two buddies, the sister they make, two more buddies and
// the Mini Mama of the two sisters; then the counter of the four still to make, counted down by
// every Mini Mama to 0, and the tap after the compliment moves on.
TEST_F(TutorialReplay, Level1MergesBuddiesAndSistersCountsTheMiniMamasDownAndMovesOnSilently) {
  startGame();
  const std::size_t from = trace.size();
  openLevel(1);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_LEVEL_1);
  const auto mergeUntil = [this](int mamas) {
    for (int move = 0; move < 40 && data().mamaMatchesMade() < mamas; ++move) {
      make(mergeThroughSand(board()));
      expectShownInBounds();
      if (const auto& counter = fue().miniMamaUI()) {
        EXPECT_EQ(counter->goalValueText()->text(), std::to_string(std::max(0, 5 - data().mamaMatchesMade())));
      }
    }
    ASSERT_EQ(data().mamaMatchesMade(), mamas);
  };
  play("T", {});  // the greeting; two yellow buddies appear
  mergeUntil(1);
  EXPECT_EQ(fue().currentFUESection(), 0);
  play("TT", {});  // the task of four more, then the counter
  ASSERT_EQ(fue().currentFUESection(), 1);
  const auto counter = fue().miniMamaUI();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->goalValueText()->text(), "4");
  mergeUntil(5);
  EXPECT_EQ(counter->goalValueText()->text(), "0");
  play("T", {});
  expectSilentAdvance(1, from);
}

// Level 3 points at the moves counter, lifted above the scrim, when the eighth move is made; the
// tap puts it back; an undo that brings the count back to 8 points at it again.
TEST_F(TutorialReplay, Level3CallsOutTheMovesAtEightAndAgainAfterAnUndoBackToEight) {
  startGame();
  openLevel(3);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_MOVES_CALLOUT);
  const auto hud = screen()->hud();
  const auto isCalledOut = [&] {
    const bool arrow = fue().calloutArrow()->visible();
    const bool lifted = hud->movesLayer()->parent() == screen()->uiOverFUEUILayer().get();
    EXPECT_EQ(arrow, lifted);
    EXPECT_EQ(arrow, fue().gameScrim()->visible());
    return arrow && fue().narrator()->visible();
  };
  for (int move = 1; move <= 7; ++move) {
    make(swapMove(board()));
    EXPECT_FALSE(isCalledOut()) << move << " moves";
  }
  make(swapMove(board()));
  EXPECT_TRUE(isCalledOut()) << "8 moves";
  expectShownInBounds();
  const auto& arrow = *fue().calloutArrow();  // pointing up, it bounces down and back
  EXPECT_FLOAT_EQ(arrow.x(), 105);
  EXPECT_GE(arrow.y(), 200);
  EXPECT_LE(arrow.y(), 200 + engine::CalloutArrow::BOUNCE_DISTANCE);
  play("T~", {});
  EXPECT_FALSE(isCalledOut());
  EXPECT_EQ(hud->movesLayer()->parent(), hud->hudLayer().get()) << "back in the HUD";

  make(swapMove(board()));
  EXPECT_FALSE(isCalledOut()) << "9 moves";
  undo();
  ASSERT_EQ(data().numMovesMade(), 8);
  EXPECT_TRUE(isCalledOut()) << "back to 8 moves";
}

// Level 7's undo lesson: a pulsing "UNDO button" beside the button and the arrow at it from the
// first move on, until the first undo; after it neither comes back.
TEST_F(TutorialReplay, Level7PointsAtTheUndoButtonUntilItIsUsedAndNeverAfter) {
  startGame();
  openLevel(7);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_INTRO_TO_UNDO_BUTTON);
  const auto& label = *fue().instructionsLabel();
  const auto& arrow = *fue().calloutArrow();
  auto& button = *screen()->hud()->undoButton();
  EXPECT_EQ(label.text(), "");
  make(swapMove(board()));
  EXPECT_EQ(label.text(), "UNDO button");
  expectInside(glyphsOnStage(*fue().instructionsLabel()), {0, 0, 480, 762}, "the undo label");
  EXPECT_FLOAT_EQ(label.x(), button.x() - 60);
  EXPECT_FLOAT_EQ(label.y(), button.y() - button.height() / 2 - 10);
  EXPECT_TRUE(arrow.visible());  // pointing right, it bounces left and back
  EXPECT_LE(arrow.x(), button.x() - 20);
  EXPECT_GE(arrow.x(), button.x() - 20 - engine::CalloutArrow::BOUNCE_DISTANCE);
  EXPECT_FLOAT_EQ(arrow.y(), button.y() + button.height() / 2);

  // The pulse, one step a board tick: 0.5 + |sin(phase)| x 0.4, the phase 0.09 further each tick.
  // Read after every frame, a tick being a change: which frames the 30 ms ticks fall on depends
  // on when the level opened.
  std::vector<double> alphas;
  for (int frame = 0; frame < 400 && alphas.size() < 40; ++frame) {
    const double before = label.alpha();
    runtime->runFrames(1);
    if (label.alpha() != before) alphas.push_back(label.alpha());
  }
  ASSERT_EQ(alphas.size(), 40u);
  double bestError = 1;
  for (double phase = 0; phase < 3.1416; phase += 0.0005) {
    double error = 0;
    for (std::size_t k = 0; k < alphas.size(); ++k)
      error = std::max(error, std::abs(alphas[k] - (0.5 + std::abs(std::sin(phase + 0.09 * k)) * 0.4)));
    bestError = std::min(bestError, error);
  }
  EXPECT_LT(bestError, 2e-3) << "the label's alpha follows the pulse";

  make(swapMove(board()));  // the drag hid the arrow; the end of the move shows it again
  EXPECT_TRUE(arrow.visible());
  undo();
  EXPECT_EQ(label.text(), "");
  runtime->advance(200);
  EXPECT_FALSE(arrow.visible()) << "faded out";
  make(swapMove(board()));
  ASSERT_TRUE(button.enabled());
  EXPECT_EQ(label.text(), "");
  EXPECT_FALSE(arrow.visible()) << "never back after the first undo";
}

// The advice of levels 5 and 6 for a stalled player: none while 4 moves are made, however long the
// board stays still (level 5); after the fifth move, 20 s without a move bring it once, without the
// scrim; a Mini Mama sends it off and it never comes again in that play (level 6).
TEST_F(TutorialReplay, Levels5And6AdviseAStalledPlayerOnceAfterTwentySecondsAndFiveMoves) {
  startGame();
  openLevel(5);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_MINI_MAMA_ADVICE);
  for (int move = 1; move <= 4; ++move) make(swapMove(board()));
  runtime->advance(25000);
  EXPECT_FALSE(fue().narrator()->visible()) << "4 moves";

  openLevel(6);
  ASSERT_EQ(data().fueLevelID(), FUEUI::LEVEL_MINI_MAMA_ADVICE);
  const auto& narrator = *fue().narrator();
  for (int move = 1; move <= 5; ++move) make(swapMove(board(), {0, 4}, {2, 6}));  // past the pink sister's corner
  runtime->advance(19000);
  EXPECT_FALSE(narrator.visible()) << "19 s";
  runtime->advance(1500);
  ASSERT_TRUE(narrator.visible()) << "20 s after the fifth move";
  EXPECT_FALSE(fue().gameScrim()->visible());
  EXPECT_FALSE(narrator.speechText()->text().empty());

  make(mamaSwap(board()));
  ASSERT_EQ(data().mamaMatchesMade(), 1);
  EXPECT_FALSE(narrator.visible()) << "the Mini Mama sends it off";
  const double quietSince = fue().timeSinceLastNewDialogue();
  runtime->advance(25000);
  EXPECT_FALSE(narrator.visible()) << "once a play";
  EXPECT_GT(fue().timeSinceLastNewDialogue(), quietSince + 24.9) << "nothing said since";
}

class TutorialReplayPicture : public TutorialReplay {
 protected:
  TutorialReplayPicture() { paints = true; }

  using Picture = std::vector<std::uint32_t>;  // 0xRRGGBB, row by row
  Picture picture() const {
    Picture all(480 * 762);
    for (int y = 0; y < 762; ++y)
      for (int x = 0; x < 480; ++x) all[y * 480 + x] = painting->pixel(x, y);
    return all;
  }
};

bool isNear(std::uint32_t a, std::uint32_t b, int tolerance = 24) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}
struct Box {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};
// The box's pixels near the colour.
int countNear(const std::vector<std::uint32_t>& picture, const Box& box, std::uint32_t colour) {
  int found = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) found += isNear(picture[y * 480 + x], colour);
  return found;
}
// The box's pixels that differ between the two pictures.
int countChanged(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, const Box& box) {
  int found = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) found += a[y * 480 + x] != b[y * 480 + x];
  return found;
}

// Level 2's Shuffle as the player sees it: first its header, then, with the finger on the tile,
// its path. Written to build/<preset>/tutorial-shuffle-header.png and tutorial-shuffle-path.png.
TEST_F(TutorialReplayPicture, TheShufflesHeaderThenItsPathAreDrawnOverLevel2) {
  startGame();
  openLevel(2);
  play("AT", testing::level2SweetMoves());
  runtime->advance(1600);
  ASSERT_TRUE(fue().isSweetMoveHeaderShowingFinished());
  ASSERT_TRUE(painting->save("tutorial-shuffle-header.png"));
  const auto header = picture();

  play("HT~", testing::level2SweetMoves());
  ASSERT_FALSE(fue().sweetMoveHeaderLabel()->visible());
  const GridGeometry& level = grid();
  const double d = level.tileDiameter();
  const auto x = [d, &level](double col) { return static_cast<int>(level.gridX() + col * d); };
  const auto y = [d, &level](double row) { return static_cast<int>(level.gridY() + row * d); };
  runtime->postTouch({platform::RawTouch::Phase::Began, static_cast<float>(x(1.5)), static_cast<float>(y(0.5))});
  runtime->runFrames(2);
  ASSERT_TRUE(fue().forcedTileDragPath()) << "drawn while the tile is held";
  ASSERT_TRUE(painting->save("tutorial-shuffle-path.png"));
  const auto path = picture();
  runtime->postTouch({platform::RawTouch::Phase::Ended, static_cast<float>(x(1.5)), static_cast<float>(y(0.5))});
  runtime->runFrames(1);

  const Box words = {120, 130, 360, 170};
  EXPECT_GT(countNear(header, words, 0xFFFFFF), 300) << "SWEET MOVE no. 21, in white";
  EXPECT_GT(countChanged(header, path, words), 1000) << "the header's words went with it";
  EXPECT_GT(countChanged(header, path, {100, 195, 380, 245}), 1000) << "and so did its name";
  // The path's first bar, from the tile's centre two cells on, and its last, down into row 1.
  const Box firstBar = {x(2.8), y(0.5) - 2, x(3.2), y(0.5) + 3};
  EXPECT_GT(countNear(path, firstBar, FUEUI::PATH_FILL), 40);
  EXPECT_EQ(countNear(header, firstBar, FUEUI::PATH_FILL), 0) << "no path while the header shows";
  EXPECT_GT(countNear(path, {x(5) - 2, y(0.8), x(5) + 3, y(1.3)}, FUEUI::PATH_FILL), 40);
}

}  // namespace
}  // namespace pelloria
