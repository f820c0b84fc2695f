#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "constants/Colors.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "engine/Board.h"
#include "engine/ShippedSweetMoves.h"
#include "engine/data/BoardStats.h"
#include "engine/objects/Tile.h"
#include "core/ui/QorTextField.h"
#include "engine/data/GridProperties.h"
#include "engine/ui/FUEUI.h"
#include "platform/display/Button.h"

namespace pelloria {
namespace {

// Over the board: under a scrim a touch there only taps through.
constexpr float TAP_X = 240;
constexpr float TAP_Y = 381;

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

  // A finger down and up in frames of their own, as in a quick tap.
  void touch(float x = TAP_X, float y = TAP_Y) {
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->runFrames(1);
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->runFrames(1);
  }
  void touchButton(const platform::Button& button) { touch(button.x(), button.y()); }

  // Every tile, where it lies, and the moves made: what a touch that must not reach the board
  // leaves as it was.
  std::string boardText() const {
    std::string text = "moves " + std::to_string(data().numMovesMade());
    for (const auto& tile : board().tiles())
      text += " " + std::to_string(tile->col()) + "," + std::to_string(tile->row()) + ":" +
              std::to_string(tile->myColor()) + "/" + std::to_string(tile->size());
    return text;
  }

  // Plays a tutorial's course, one letter an action:
  //   A  once both answer buttons have popped in, a touch beside them (which must not tap
  //      through), then "yes";
  //   T  a touch once the dialogue has shown for longer than the tap-through's 0.8 s;
  //   H  a touch once the sweet move's header has its name slid in (1.5 s);
  //   ~  0.4 s pass;
  //   !  the next sweet move's drag at once, which must leave the board as it was;
  //   0-9 that sweet move, once the scrim and the header have gone: counted at the first try.
  // `check` runs after every action.
  void play(const std::string& course, const std::vector<testing::SweetMovePlay>& moves,
            const std::function<void()>& check = {}) {
    std::size_t next = 0;  // the sweet move to come
    for (const char action : course) {
      SCOPED_TRACE(std::string("action ") + action + ", step " + std::to_string(fue().currentFUEStep()));
      if (action == 'A') {
        runtime->advance(1600);
        const int step = fue().currentFUEStep();
        touch();
        EXPECT_EQ(fue().currentFUEStep(), step) << "no tap through the answer buttons";
        touchButton(*fue().yesButton());
      } else if (action == 'T') {
        runtime->advance(900);
        touch();
      } else if (action == 'H') {
        runtime->advance(1600);
        EXPECT_TRUE(fue().isSweetMoveHeaderShowingFinished());
        touch();
      } else if (action == '~') {
        runtime->advance(400);
      } else if (action == '!') {
        const std::string before = boardText();
        dragMove(moves.at(next));
        EXPECT_EQ(boardText(), before) << "the board took a held touch";
      } else {
        next = static_cast<std::size_t>(action - '0');
        runtime->advance(700);
        const int made = data().numMovesMade();
        dragMove(moves.at(next));
        EXPECT_EQ(data().numMovesMade(), made + 1) << "sweet move " << next << " refused";
        ++next;
      }
      if (check) check();
    }
  }
  void dragMove(const testing::SweetMovePlay& sweet) {
    drag(sweet.move->tileLoc().col, sweet.move->tileLoc().row, sweet.finger, 0);
    settle();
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
  const auto isWideningDue = [] {
    return BoardStats::numHorizontalTiles() == 2 && BoardStats::numTilesOfColor()[Colors::YELLOW] == 2;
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
  const double d = GridProperties::tileDiameter();
  const auto x = [d](double col) { return static_cast<int>(GridProperties::gridX + col * d); };
  const auto y = [d](double row) { return static_cast<int>(GridProperties::gridY + row * d); };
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
