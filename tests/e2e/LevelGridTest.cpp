/*
 * Checks how the level select grid turns its pages, shows hats and bonus levels, and answers
 * swipes. A test first sets the player's progress with winUpTo and earnHats, then opens the grid,
 * and opens it again when progress changes. Input arrives as raw touches, taps or calls to
 * setCurrentPage, and advancing the runtime by 500 ms lets a page turn finish before the result is
 * read. The listener added in SetUp appends event types to `events`, which tests clear before
 * counting. The swipe tests put the same grid on two stage sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "events/GameEvent.h"
#include "events/GameMessagingEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "ui/BonusLevelButton.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonsContainer.h"
#include "ui/LevelsPagePip.h"
#include "ui/LevelsPagePips.h"

namespace pelloria {
namespace {

using Phase = platform::RawTouch::Phase;

class LevelGrid : public e2e::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    start();
    for (const char* type : {GameEvent::LEVEL_SELECTED, GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING})
      managers().eventBus()->addDisplayEventListener(type, heard);
  }
  void earnHats(int first, int last) {
    // levels() is indexed by level number, while levelButtons() starts at 0: level 3 is
    // levels()[3] but levelButtons()[2].
    for (int level = first; level <= last; ++level)
      managers().dataManager()->levelsData()->levels()[level]->onFulfilledAllCriteria(1);
  }
  std::shared_ptr<LevelButtonsContainer> openGrid() { return openLevelSelect()->levelButtonsContainer(); }
  std::shared_ptr<platform::Texture> atlas(const char* name) const {
    return managers().textureManager()->getTextureInAtlas(name);
  }
  // A null object or one that is not an Image gives null, so a missing icon fails the comparison
  // with an atlas texture instead of crashing the test.
  static std::shared_ptr<platform::Texture> textureOf(const std::shared_ptr<platform::DisplayObject>& object) {
    const auto image = std::dynamic_pointer_cast<platform::Image>(object);
    return image ? image->texture() : nullptr;
  }
  int count(const std::string& type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }

  std::vector<std::string> events;
  platform::Listener heard = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
};

TEST_F(LevelGrid, PageRequestsAreClampedAndEveryOneEndsWithTheFinishEvent) {
  winUpTo(24);
  const auto grid = openGrid();
  events.clear();
  // The seven pages have indexes 0 to 6, so 99 ends on 6 and -1 on 0. The last pair asks for the
  // page already shown, which must still go through a whole turn.
  for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{99, 6}, {-1, 0}, {0, 0}}) {
    grid->setCurrentPage(asked);
    EXPECT_FALSE(grid->pages()[0]->touchable()) << "no taps during a turn";
    runtime->advance(500);
    EXPECT_EQ(grid->currentPageIndex(), shown) << asked;
    EXPECT_EQ(grid->pages()[shown]->x(), 0) << asked;
    EXPECT_TRUE(grid->pages()[0]->touchable());
    EXPECT_EQ(grid->leftArrow()->visible(), shown > 0);
    EXPECT_EQ(grid->rightArrow()->visible(), shown < 6);
    EXPECT_TRUE(grid->pips()->pips()[shown]->isLit());
  }
  // `events` was cleared after the grid opened, so the three finish events belong to the three
  // requests alone.
  EXPECT_EQ(count(GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING), 3) << "a turn in place too";
}

TEST_F(LevelGrid, ArrowsAndPipsTurnThePagesPipsOnTouchDown) {
  winUpTo(24);
  const auto grid = openGrid();
  // With 24 levels won, level 25 is the highest open one. Its index 24 divided by 24 buttons a
  // page gives page 1.
  ASSERT_EQ(grid->currentPageIndex(), 1);
  tap(*grid->rightArrow());
  runtime->advance(500);
  EXPECT_EQ(grid->currentPageIndex(), 2);
  tap(*grid->leftArrow());
  runtime->advance(500);
  EXPECT_EQ(grid->currentPageIndex(), 1);
  const auto pip = grid->pips()->pips()[5];
  const auto at = pip->getBounds(nullptr);
  // Only the touch-down is posted and no end follows, so the page can turn only if the pip reacts
  // to the press itself.
  runtime->postTouch({Phase::Began, at.x + at.width / 2, at.y + at.height / 2});
  runtime->runFrames(1);
  runtime->advance(500);
  EXPECT_EQ(grid->currentPageIndex(), 5) << "before the touch ends";
  EXPECT_FALSE(grid->pips()->pips().back()->isLit());
}

TEST_F(LevelGrid, HatsShowOnZoneOneOnceLevelTwentyEightIsOpenFilledWhereEarned) {
  // Winning 26 levels opens level 27, one short of the limit; winning 27 opens level 28. The
  // smaller case has to run first because wins stay in the records between the two rounds.
  for (const auto& [wonUpTo, hats] : std::vector<std::pair<int, bool>>{{26, false}, {27, true}}) {
    winUpTo(wonUpTo);
    earnHats(1, 3);
    const auto grid = openGrid();
    const auto& buttons = grid->levelButtons();
    for (int level = 1; level <= 27; ++level)
      ASSERT_EQ(buttons[level - 1]->hatIcon() != nullptr, hats) << wonUpTo << " " << level;
    EXPECT_FALSE(buttons[27]->hatIcon()) << "level 28 belongs to the next zone";
    if (!hats) continue;
    // Hats were earned for levels 1 to 3, so index 0 shows the filled icon and index 3, which is
    // level 4, the empty one.
    EXPECT_EQ(textureOf(buttons[0]->hatIcon()), atlas("hatIconOnButton"));
    EXPECT_EQ(textureOf(buttons[3]->hatIcon()), atlas("hatIconOnButtonEmpty"));
    EXPECT_EQ(grid->messaging_getFirstBonusLevelButtonInArray().size(), 1u);
  }
}

TEST_F(LevelGrid, TheBonusBlockCountsHatsOpensWithTheLastAndStaysDimBeyond) {
  winUpTo(27);
  // One hat short of the 27 the first bonus level asks for, which gives the text "26/27" and a
  // button that cannot be played yet.
  earnHats(1, 26);
  auto grid = openGrid();
  ASSERT_EQ(grid->bonusLevelButtons().size(), 6u);
  const auto first = grid->bonusLevelButtons()[0];
  EXPECT_FALSE(first->isPlayableLevel());
  ASSERT_TRUE(first->hatsRequiredText());
  EXPECT_EQ(first->hatsRequiredText()->text(), "26/27");
  const auto far = grid->bonusLevelButtons()[1];
  EXPECT_FALSE(far->hatsRequiredText());
  EXPECT_FLOAT_EQ(far->alpha(), 0.5f);

  // The missing hat is added to the records and the grid opened anew, as its buttons are checked
  // in the state they were built with.
  earnHats(27, 27);
  grid = openGrid();
  EXPECT_TRUE(grid->bonusLevelButtons()[0]->isPlayableLevel());
  EXPECT_EQ(textureOf(grid->bonusLevelButtons()[0]->hatIcon()), atlas("hatIconEmpty"));
  // bonusLevels() counts from 1 like levels(), so entry 1 belongs to bonusLevelButtons()[0], whose
  // icon changes from empty to filled.
  managers().dataManager()->levelsData()->bonusLevels()[1]->onWonLevel(1);
  grid = openGrid();
  EXPECT_EQ(textureOf(grid->bonusLevelButtons()[0]->hatIcon()), atlas("hatIcon"));
  // A button's y is the middle of its box, hence half the button size on top of the box's upper
  // edge at 378.
  EXPECT_FLOAT_EQ(grid->bonusLevelButtons()[0]->y(), 378 + LevelButtonsContainer::bonusButtonSize() / 2);
}

TEST_F(LevelGrid, BelowLevelTwentyEightThereIsNoBonusBlock) {
  winUpTo(26);
  const auto grid = openGrid();
  EXPECT_TRUE(grid->bonusLevelButtons().empty());
  EXPECT_TRUE(grid->messaging_getFirstBonusLevelButtonInArray().empty());
}

// Swipes in stage pixels on a stage of the design size and on one 2.25 times as big.
class LevelGridSwipe : public LevelGrid, public ::testing::WithParamInterface<float> {
 protected:
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override {
    const float scale = GetParam();
    // At scale 2.25 the stage is 1080 by 1715: 762 * 2.25 is 1714.5, and the added half rounds it
    // up before the cast cuts the fraction. At scale 1 it stays 480 by 762.
    return std::make_shared<platform::HeadlessRuntime>(platform::HeadlessRuntime::Options{
        .stage = {static_cast<int>(480 * scale), static_cast<int>(762 * scale + 0.5f)},
        .wallClock = [this] { return wall; },
        .applicationDirectory = PELLORIA_BINARY_DIR});
  }
  // From (x, y) by `step` per frame until `way` is covered, then released where it is.
  void swipe(float x, float y, float way, float step) {
    runtime->postTouch({Phase::Began, x, y});
    runtime->runFrames(1);
    // `step` must have the sign of `way`; the absolute values let one loop serve both directions.
    // At least one step has to fit into `way`, because the release below uses the position the
    // loop stored last.
    for (float done = step; std::abs(done) <= std::abs(way); done += step) {
      runtime->postTouch({Phase::Moved, x + done, y});
      runtime->runFrames(1);
      lastMoved = x + done;
    }
    runtime->postTouch({Phase::Ended, lastMoved, y});
    runtime->runFrames(1);
    runtime->advance(500);
  }
  float lastMoved = 0;
};

TEST_P(LevelGridSwipe, ALongOrFastSwipeTurnsOnePageASlowShortOneSpringsBack) {
  struct Case {
    const char* what;
    int from;
    float way;   // stage pixels
    float step;  // per frame
    int to;
  };
  // Distance and speed each suffice: 60 pixels in three frames turn the page, 100 pixels in twenty
  // do not, 250 slow ones do. These values are not multiplied by the scale, so equal stage pixels
  // must give equal results on both stages.
  const std::vector<Case> cases = {
      {"slow 100 right", 1, 100, 5, 1},     {"slow 250 right", 1, 250, 5, 0},  {"slow 250 left", 1, -250, -5, 2},
      {"fast 60 left", 1, -60, -20, 2},     {"fast 60 right", 1, 60, 20, 0},   {"long past the first", 0, 300, 5, 0},
      {"long past the last", 6, -300, -5, 6},
  };
  winUpTo(24);
  const auto grid = openGrid();
  const auto middle = grid->pips()->getBounds(nullptr);
  for (const auto& c : cases) {
    grid->setCurrentPage(c.from, false);
    // Starts above the pips in the middle of the stage, so the touch does not land on a pip and
    // turn the page by itself. The 200 are design pixels and need the scale; the bounds are
    // already in stage pixels.
    swipe(middle.x + middle.width / 2, middle.y - 200 * GetParam(), c.way, c.step);
    EXPECT_EQ(grid->currentPageIndex(), c.to) << c.what;
    EXPECT_FALSE(grid->isTouchDragging()) << c.what;
  }
}

TEST_P(LevelGridSwipe, ThePagesFollowTheFingerInDesignPixelsAndResistPastTheEnds) {
  winUpTo(24);
  const auto grid = openGrid();
  const float scale = GetParam();
  // Page 1 has a neighbour on the left and follows the finger fully. Page 0 has none, so it moves
  // by only 0.4 of the way.
  for (const auto& [page, factor] : std::vector<std::pair<int, float>>{{1, 1.0f}, {0, 0.4f}}) {
    grid->setCurrentPage(page, false);
    runtime->postTouch({Phase::Began, 100, 300 * scale});
    runtime->runFrames(1);
    for (const float x : {110.0f, 150.0f, 190.0f}) {
      runtime->postTouch({Phase::Moved, x, 300 * scale});
      runtime->runFrames(1);
    }
    // The finger covers 190 - 110 = 80 stage pixels. At scale 1 the pages move by 80 and 32, at
    // 2.25 by about 35.6 and 14.2.
    EXPECT_NEAR(grid->pages()[page]->x(), factor * 80 / scale, 0.01) << page;  // from 110, where the drag began
    runtime->postTouch({Phase::Ended, 190, 300 * scale});
    runtime->runFrames(1);
    runtime->advance(500);
  }
}

TEST_P(LevelGridSwipe, ASwipeThatEndsOnTheButtonItBeganOnSelectsNothing) {
  winUpTo(24);
  const auto grid = openGrid();
  // Index 24 is level 25, the first button on page 1, where the grid opens after 24 wins.
  const auto at = grid->levelButtons()[24]->getBounds(nullptr);
  const float x = at.x + at.width / 2, y = at.y + at.height / 2;
  events.clear();
  runtime->postTouch({Phase::Began, x, y});
  runtime->runFrames(1);
  for (const float dx : {10.0f, 20.0f, 15.0f, 10.0f, 5.0f, 0.0f}) {  // slowly back: no flick
    runtime->postTouch({Phase::Moved, x + dx * GetParam(), y});
    runtime->runFrames(1);
  }
  runtime->postTouch({Phase::Ended, x, y});
  runtime->runFrames(1);
  runtime->advance(500);
  EXPECT_EQ(count(GameEvent::LEVEL_SELECTED), 0);
  EXPECT_EQ(grid->currentPageIndex(), 1);
  // Shows that the button does work, so the zero above comes from the drag and not from a button
  // that ignores touches.
  tap(*grid->levelButtons()[24]);
  EXPECT_EQ(count(GameEvent::LEVEL_SELECTED), 1) << "a plain tap still chooses";
}

INSTANTIATE_TEST_SUITE_P(ContentScales, LevelGridSwipe, ::testing::Values(1.0f, 2.25f));

}  // namespace
}  // namespace pelloria
