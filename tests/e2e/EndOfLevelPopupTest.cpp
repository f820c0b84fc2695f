#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInProcess.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/GoalCriteria.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/GameOverPopup.h"
#include "panels/OutOfMovesPopup.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"

namespace pelloria {
namespace {

// The end-of-level and out-of-moves popups on the real director, over the title screen,
// pressed through the runtime.
class EndOfLevel : public e2e::GameInProcess {
 protected:
  void SetUp() override {
    GameInProcess::SetUp();
    start();
    for (const char* type : {GameEvent::BUY_EXTRA_MOVES_DECLINED, GameFlowEvent::OPEN_GAME_OVER_POPUP,
                             GameFlowEvent::OPEN_GAME_PANEL, GameFlowEvent::OPEN_GET_LIVES_POPUP,
                             GameFlowEvent::OPEN_LEVEL_SELECT_PANEL})
      managers().eventBus()->addDisplayEventListener(type, heard);
  }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  DataManager& data() const { return *managers().dataManager(); }
  // The level's end as the play screen leaves it: won when a goal was set and met.
  std::shared_ptr<GameOverPopup> gameOver(bool won, int level = 5) {
    data().setCurrentLevel(level);
    data().setNumGoalCriteria(1);
    data().setAreAllGoalsFulfilled(won);
    send(GameFlowEvent::OPEN_GAME_OVER_POPUP);
    return top<GameOverPopup>();
  }
  void send(const char* type) {
    GameFlowEvent event(type);
    managers().eventBus()->dispatchDisplayEvent(event);
    runtime->advance(1500);  // past the appear delay and animation
    events.clear();
  }
  void press(const std::shared_ptr<platform::Button>& button, int times = 1) {
    const auto at = button->localToGlobal({button->pivotX(), button->pivotY()});
    for (int i = 0; i < times; ++i) {
      runtime->postTouch({platform::RawTouch::Phase::Began, at.x, at.y});
      runtime->postTouch({platform::RawTouch::Phase::Ended, at.x, at.y});
    }
    runtime->runFrames(1);
  }

  std::vector<std::string> events;
  platform::Listener heard = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
};

TEST_F(EndOfLevel, TheHeaderNamesTheOutcome) {
  struct Case {
    bool won, hatMode, bonus;
    int highest;
    const char* header;
  };
  for (const auto& c : std::vector<Case>{{true, true, false, 5, GameOverPopup::HEADER_HAT_EARNED},
                                         {true, true, true, 5, GameOverPopup::HEADER_HAT_EARNED},
                                         {true, false, true, 5, GameOverPopup::HEADER_BONUS_COMPLETE},
                                         {true, false, false, 5, GameOverPopup::HEADER_LEVEL_COMPLETE},
                                         {false, false, false, 9, GameOverPopup::HEADER_TRY_AGAIN},
                                         {false, false, false, 10, GameOverPopup::HEADER_LOST_A_LIFE}}) {
    data().setIsHardMode(c.hatMode);
    data().setIsBonusLevel(c.bonus);
    data().playerData()->setHighestLevelAccessible(c.highest);
    const auto popup = gameOver(c.won);
    EXPECT_EQ(popup->header()->text(), c.header) << c.won << c.hatMode << c.bonus << c.highest;
    EXPECT_EQ(popup->replayButton()->visible(), !c.won);
  }
}

TEST_F(EndOfLevel, NextIsHiddenAfterAZonesLastLevelAndABonusLevel) {
  for (const auto& [level, bonus, next] : std::vector<std::tuple<int, bool, bool>>{
           {26, false, true}, {27, false, false}, {52, false, false}, {150, false, false}, {3, true, false}}) {
    data().setIsBonusLevel(bonus);
    const auto popup = gameOver(true, level);
    EXPECT_EQ(popup->nextButton()->visible(), next) << level << bonus;
    EXPECT_EQ(popup->menuButton()->x() == 5, !next) << "a lone menu stands in the panel's middle";
  }
}

TEST_F(EndOfLevel, NextFadesOutThenRaisesTheLevel) {
  const auto popup = gameOver(true, 7);
  press(popup->nextButton());
  EXPECT_TRUE(events.empty()) << "the panel fades first";
  ASSERT_TRUE(popup->loadingText());
  EXPECT_EQ(popup->loadingText()->text(), GameOverPopup::LOADING);
  runtime->advance(600);
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::OPEN_GAME_PANEL}));
  EXPECT_EQ(data().currentLevel(), 8);
}

TEST_F(EndOfLevel, ReplayNeedsALifeAndMenuLeadsToLevelSelect) {
  data().playerData()->setHighestLevelAccessible(10);
  auto& player = *data().playerData();
  while (player.getNumLivesLeft() > 0) ASSERT_TRUE(player.loseALife());
  press(gameOver(false)->replayButton(), 3);
  runtime->advance(600);
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::OPEN_GET_LIVES_POPUP})) << "asked once, however often pressed";
  player.addLives(1);
  press(gameOver(false)->replayButton());
  runtime->advance(600);
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::OPEN_GAME_PANEL}));
  EXPECT_EQ(data().currentLevel(), 5) << "the same level again";

  press(gameOver(false)->menuButton());
  runtime->advance(600);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  EXPECT_EQ(platform::DisplayCensus::count<GameOverPopup>(), 0);
}

TEST_F(EndOfLevel, ClosingOutOfMovesDeclinesThenOpensTheLossOverIt) {
  data().setNumGoalCriteria(1);
  data().setAreAllGoalsFulfilled(false);
  data().goalCriteria()->setCriteria({.mamaMatches = 5});
  send(GameFlowEvent::OPEN_OUT_OF_MOVES_POPUP);
  const std::weak_ptr<OutOfMovesPopup> outOfMoves = top<OutOfMovesPopup>();
  ASSERT_FALSE(outOfMoves.expired());
  EXPECT_EQ(outOfMoves.lock()->headerLabel()->text(), OutOfMovesPopup::HEADER);
  EXPECT_EQ(outOfMoves.lock()->failureExplanation()->text(), data().goalCriteria()->getFailureExplanation());
  EXPECT_NE(outOfMoves.lock()->failureExplanation()->text().find("/ 5"), std::string::npos);
  press(outOfMoves.lock()->closeButton());
  EXPECT_EQ(events, (std::vector<std::string>{GameEvent::BUY_EXTRA_MOVES_DECLINED, GameFlowEvent::OPEN_GAME_OVER_POPUP}));
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel", "OutOfMovesPopup", "GameOverPopup"}));
  EXPECT_EQ(top<GameOverPopup>()->header()->text(), GameOverPopup::HEADER_TRY_AGAIN);
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel", "GameOverPopup"}));
  EXPECT_TRUE(outOfMoves.expired());
}

}  // namespace
}  // namespace pelloria
