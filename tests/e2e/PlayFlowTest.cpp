/*
 * Drives the whole game in process and checks which panels stand open after flow events, back key
 * presses and a tap. Time is virtual: an event or key is answered within a frame, but a popup
 * leaves the open list only after a further advance. Level texts have to be added before
 * startGame, which writes them to the file the game reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "data/PlayerData.h"
#include "panels/QuitConfirmPopup.h"
#include "platform/display/Button.h"
#include "platform/runtime/InputData.h"

namespace pelloria {
namespace {

// The director's rules around the play screen, on a level file of the test's own: plain levels
// have no goals, the ones given a Mama-match goal do.
class PlayFlow : public e2e::PlayScreenFixture {
 protected:
  static constexpr const char* MAMA_GOAL = "<GoalCriteria><_nMamaMatches>3</_nMamaMatches></GoalCriteria>";

  bool isOpen(const std::string& name) const {
    const auto open = openPanels();
    return std::find(open.begin(), open.end(), name) != open.end();
  }
  void back() {
    runtime->postKeyDown(platform::KeyData::BACK);
    runtime->runFrames(1);
  }
};

TEST_F(PlayFlow, TheGoalBannerOpensForALevelWithGoalsButNeverForNumberOne) {
  // Levels 1 and 2 and bonus level 1 carry the same goal, so a missing banner on a number 1 comes
  // from its number and not from a lack of goals.
  const std::string withGoal = std::string(LevelFileFixture::PLAIN_LAYOUT) + MAMA_GOAL;
  levels.level(1, withGoal).level(2, withGoal).bonusLevel(1, withGoal);
  startGame();
  struct Case {
    int level;
    bool isBonus;
    bool banner;
  };
  // The banner of the first case is never tapped away, so the second case also shows that opening
  // another level leaves no old banner in the list.
  for (const auto& c : std::vector<Case>{{2, false, true}, {1, false, false}, {1, true, false}, {3, false, false}}) {
    data().setCurrentLevel(c.level);
    data().setIsBonusLevel(c.isBonus);
    send(GameFlowEvent::OPEN_GAME_PANEL);
    ASSERT_TRUE(screen());
    EXPECT_EQ(isOpen(BANNER), c.banner) << c.level << (c.isBonus ? " bonus" : "");
  }
}

TEST_F(PlayFlow, TheBackKeyClosesTheConfirmationThenResumesThenAsksAndQuitLeadsBackToTheTitle) {
  startGame();
  openLevel(4);
  send(GameFlowEvent::OPEN_OPTIONS_POPUP);
  send(GameFlowEvent::OPTIONS_POPUP_LEVELS_CLICKED);
  runtime->advance(500);
  const std::vector<std::string> confirming{"GamePanel", "OptionsPopup", "QuitConfirmPopup"};
  ASSERT_EQ(openPanels(), confirming);

  back();
  back();  // while it disappears: it is asked again, nothing else closes
  EXPECT_EQ(openPanels(), confirming);
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"GamePanel", "OptionsPopup"}));
  EXPECT_TRUE(data().isGamePaused());

  back();
  // The flag is read before time advances: the game resumes with the key press, while the popup
  // still needs its time to leave the list.
  EXPECT_FALSE(data().isGamePaused()) << "the second press resumes";
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"GamePanel"}));

  back();
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"GamePanel", "QuitConfirmPopup"}));
  EXPECT_FALSE(data().isGamePaused()) << "asking to quit does not pause";

  const auto quit = top<QuitConfirmPopup>()->quitButton();
  // Touches are posted in stage coordinates, so the button's pivot is mapped out of its own space
  // first.
  const auto at = quit->localToGlobal({quit->pivotX(), quit->pivotY()});
  tap(at.x, at.y);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  EXPECT_EQ(data().currentLevel(), 0);
  back();
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel"}));
  EXPECT_FALSE(runtime->quitRequested());
  back();
  EXPECT_TRUE(runtime->quitRequested());
}

TEST_F(PlayFlow, PauseAndResumeReportTheBareLevelNumber) {
  startGame();
  openLevel(2, true);
  ASSERT_EQ(traced("beginGamePlay").size(), 1u);
  // rfind with position 0 matches only at the start of the line, so this checks a prefix.
  EXPECT_EQ(traced("beginGamePlay")[0].rfind("beginGamePlay bonus2", 0), 0u) << "the play screen's own name";
  send(GameFlowEvent::OPEN_OPTIONS_POPUP);
  send(GameFlowEvent::OPTIONS_POPUP_RESUME_CLICKED);
  EXPECT_EQ(traced("pauseGamePlay"), (std::vector<std::string>{"pauseGamePlay 2"}));
  EXPECT_EQ(traced("resumeGamePlay"), (std::vector<std::string>{"resumeGamePlay 2"}));
}

}  // namespace
}  // namespace pelloria
