/*
 * Checks which page the level select grid opens on, which levels can be played and what choosing
 * one sets off. Tests write wins straight into the level records; openGrid then dispatches the
 * open event and takes the grid out of the first active panel. After records change, the grid is
 * opened again before it is used. The listener from SetUp keeps three event types in the order
 * they arrive, so tests compare the whole list and notice extra or swapped events.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameInProcess.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/storage/IStorageManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/LevelSelectPanel.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/InputScript.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonsContainer.h"

namespace pelloria {
namespace {

// Level select with its grid on the real director, from the records the player has won.
class LevelSelect : public e2e::GameInProcess {
 protected:
  void SetUp() override {
    GameInProcess::SetUp();
    start();
    for (const char* type : {GameEvent::LEVEL_SELECTED, GameFlowEvent::OPEN_GAME_PANEL, GameFlowEvent::OPEN_GET_LIVES_POPUP})
      managers().eventBus()->addDisplayEventListener(type, heard);
  }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  void win(std::initializer_list<int> levels) {
    // Only the named records change, so a win can stand alone with unwon levels before it, as in
    // win({1, 20}).
    for (int level : levels) managers().dataManager()->levelsData()->levels()[level]->onWonLevel(100);
  }
  void winUpTo(int last) {
    for (int level = 1; level <= last; ++level) win({level});
  }
  std::shared_ptr<LevelButtonsContainer> openGrid() {
    GameFlowEvent open(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
    managers().eventBus()->dispatchDisplayEvent(open);
    // The panels are read right after the dispatch with no frame in between, so the director has
    // to open the panel within that call. If no panel is active or the first is another kind, the
    // result is null, which tests assert on before using the grid.
    const auto& panels = game()->gameFlowDirector()->activePanels();
    const auto screen = panels.empty() ? nullptr : std::dynamic_pointer_cast<LevelSelectPanel>(panels[0]);
    return screen ? screen->levelButtonsContainer() : nullptr;
  }
  int highest() const { return managers().dataManager()->playerData()->highestLevelAccessible(); }
  void tap(const std::shared_ptr<LevelButton>& button) {
    // A button's origin is its centre, so the local point (0, 0) hits the middle of it.
    const auto at = button->localToGlobal({0, 0});
    runtime->postTouch({platform::RawTouch::Phase::Began, at.x, at.y});
    runtime->postTouch({platform::RawTouch::Phase::Ended, at.x, at.y});
    runtime->runFrames(1);
  }

  std::vector<std::string> events;
  platform::Listener heard = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
};

TEST_F(LevelSelect, TheGridDerivesTheHighestLevelAndOpensOnItsPage) {
  // Won cumulatively: every level up to upTo, and one more on its own.
  struct Case {
    const char* what;
    int upTo;
    // 0 means no extra level is won.
    int alone;
    int highest;
    int page;
  };
  // The rounds share one game, so wins add up and the cases must not go backwards. The highest
  // level is the last one won plus 1, and its page is (highest - 1) / 24: 24 gives 0, 25 gives 1,
  // 31 gives 1 and 151 gives 6.
  const std::vector<Case> cases = {
      {"nothing won", 0, 0, 1, 0},
      {"up to 23", 23, 0, 24, 0},
      {"up to 24", 24, 0, 25, 1},
      {"30 alone, its predecessor not", 24, 30, 31, 1},
      {"all 150", 150, 0, 151, 6},
  };
  for (const auto& c : cases) {
    winUpTo(c.upTo);
    if (c.alone) win({c.alone});
    // None of the cases expects 99, so a value left standing here would show up as a failure.
    managers().dataManager()->playerData()->setHighestLevelAccessible(99);  // whatever it held before
    const auto grid = openGrid();
    ASSERT_TRUE(grid) << c.what;
    EXPECT_EQ(highest(), c.highest) << c.what;
    EXPECT_EQ(grid->currentPageIndex(), c.page) << c.what;
    EXPECT_EQ(grid->pages()[c.page]->x(), 0) << c.what;
    // Pages lie side by side, 480 apart. With page 0 open, page 1 is at 480; with page 6 open,
    // page 0 is at -2880.
    EXPECT_EQ(grid->pages()[c.page == 0 ? 1 : 0]->x(), (c.page == 0 ? 1 : -c.page) * 480.0f) << c.what;
  }
}

TEST_F(LevelSelect, ButtonsArePlayableOrLockedOnPagesOfTwentyFour) {
  win({1, 20});
  const auto grid = openGrid();
  ASSERT_TRUE(grid);
  const auto& buttons = grid->levelButtons();
  ASSERT_EQ(buttons.size(), 150u);
  ASSERT_EQ(grid->pageCount(), 7);
  EXPECT_EQ(grid->pages().back()->numChildren(), 6) << "levels 145 to 150, and no bonus block before level 28";
  // A level can be played if it was won or follows one that was: 1 and 20 were won, and 2 and 21
  // come after them. Level 3 stays locked although level 20 is won.
  const std::set<int> playable = {1, 2, 20, 21};
  for (const auto& button : buttons) {
    const int level = button->levelData()->levelIndex();
    ASSERT_EQ(button->isPlayableLevel(), playable.count(level) == 1) << level;
    EXPECT_EQ(button->levelNumberText() != nullptr, button->isPlayableLevel()) << level;
  }
  EXPECT_EQ(buttons[1]->levelNumberText()->text(), "2");
  // Level 6 stands in the second column of the second row, centred in its 76-pixel box.
  EXPECT_FLOAT_EQ(LevelButtonsContainer::buttonSize(), 76);
  // Boxes start at (80, 122) and repeat every 82 pixels, and 38 is half of 76, which puts the
  // centre at (200, 242).
  EXPECT_FLOAT_EQ(buttons[5]->x(), 80 + 82 + 38);
  EXPECT_FLOAT_EQ(buttons[5]->y(), 122 + 82 + 38);
}

TEST_F(LevelSelect, APlayableLevelIsChosenALockedOneIgnoredAndNoLifeAsksForLives) {
  auto grid = openGrid();
  ASSERT_TRUE(grid);
  tap(grid->levelButtons()[1]);
  EXPECT_TRUE(events.empty()) << "level 2 is locked";

  tap(grid->levelButtons()[0]);
  EXPECT_EQ(events, (std::vector<std::string>{GameEvent::LEVEL_SELECTED, GameFlowEvent::OPEN_GAME_PANEL}));
  EXPECT_EQ(managers().dataManager()->currentLevel(), 1);
  EXPECT_FALSE(managers().dataManager()->isBonusLevel());

  winUpTo(9);  // lives count from level 10
  // The first grid was left when level 1 opened the game panel, so a new one is needed, in which
  // level 10 can be played.
  grid = openGrid();
  auto& player = *managers().dataManager()->playerData();
  while (player.getNumLivesLeft() > 0) ASSERT_TRUE(player.loseALife());
  // The earlier choice of level 1 is still in the list and would break the exact comparison below.
  events.clear();
  tap(grid->levelButtons()[9]);
  EXPECT_EQ(events, (std::vector<std::string>{GameEvent::LEVEL_SELECTED, GameFlowEvent::OPEN_GET_LIVES_POPUP}));
  EXPECT_EQ(managers().dataManager()->currentLevel(), 0) << "nothing is chosen without a life";
}

TEST_F(LevelSelect, TheHatModeIntroductionTurnsThePagesAndStartsTheLevelItOffers) {
  winUpTo(27);  // hat mode opens with level 28
  const auto grid = openGrid();
  ASSERT_TRUE(grid);
  const auto touchAside = [this] {
    platform::InputScript::parse("1500 tap 20 740").schedule(*runtime);
    runtime->advance(1600);  // down and up in one frame, past the overlay's step lock
  };
  touchAside();  // back to the first page, then the early levels are lifted
  runtime->advance(100);
  EXPECT_EQ(grid->currentPageIndex(), 0);
  touchAside();  // over to the last page, where the bonus block will stand
  runtime->advance(1000);
  EXPECT_EQ(grid->currentPageIndex(), grid->pageCount() - 1);
  touchAside();  // back to the first page, level 3 (the first without its hat) is offered
  runtime->advance(1000);
  EXPECT_EQ(grid->currentPageIndex(), 0);
  // The three touches aside have moved the introduction on without choosing a level.
  ASSERT_TRUE(events.empty());
  tap(grid->levelButtons()[2]);
  EXPECT_EQ(events, (std::vector<std::string>{GameEvent::LEVEL_SELECTED, GameFlowEvent::OPEN_GAME_PANEL}));
  EXPECT_EQ(managers().dataManager()->currentLevel(), 3);
  EXPECT_TRUE(managers().storageManager()->loadData("seq_seqHardModeIntro")) << "shown once per device";
}

TEST_F(LevelSelect, OnlyTheHighestLevelPulsesAndTheGridLeavesNothingBehind) {
  win({1, 2});
  // Held weakly so the test does not keep the grid alive itself; otherwise the expiry check at the
  // end could not succeed.
  const std::weak_ptr<LevelButtonsContainer> grid = openGrid();
  ASSERT_FALSE(grid.expired());
  runtime->advance(300);
  // The temporary from lock() ends with this line, and the reference stays valid only because the
  // open panel still owns the grid. It must not be used after the title screen is opened below.
  const auto& buttons = grid.lock()->levelButtons();
  // Levels 1 and 2 are won, so index 2, level 3, is the highest. Its width and height have
  // separate limits, while the won level 2 keeps its exact scale.
  EXPECT_GT(buttons[2]->scaleX(), 1.0f);
  EXPECT_LE(buttons[2]->scaleX(), 1.14f);
  EXPECT_LE(buttons[2]->scaleY(), 1.12f);
  EXPECT_EQ(buttons[1]->scaleX(), 1.0f);
  GameFlowEvent title(GameFlowEvent::OPEN_INTRO_PANEL);
  managers().eventBus()->dispatchDisplayEvent(title);
  runtime->advance(300);  // the pulse timer is gone with the grid
  EXPECT_TRUE(grid.expired());
  // Counts living buttons as well, since a button held from elsewhere would outlast the grid
  // without showing in the weak pointer.
  EXPECT_EQ(platform::DisplayCensus::count<LevelButton>(), 0);
}

}  // namespace
}  // namespace pelloria
