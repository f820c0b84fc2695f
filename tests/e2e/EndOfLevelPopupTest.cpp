/*
 * Drives the popups at a level's end in the real game: it sets the outcome in the shared data,
 * sends the flow event that opens a popup, presses buttons by touch and checks the texts, the open
 * panels and the events that follow. Two listeners record what happens: heard fills events, which
 * send empties after each opening, while heardAchievement fills achievements, which only the tests
 * empty. The hat-mode and bonus flags stay in the data from one opening to the next within a test,
 * so a test that depends on them sets them before each popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameInProcess.h"
#include "ads/EmptyAdMediator.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/TraceCapture.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "engine/GoalCriteria.h"
#include "engine/effects/HatFountainEffect.h"
#include "events/AchievementEvent.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "events/LevelAndBoardParams.h"
#include "game/GameFlowDirector.h"
#include "panels/CreditsPopup.h"
#include "panels/GameOverNarratorLines.h"
#include "panels/GameOverPopup.h"
#include "panels/HardModeUnlockedPopup.h"
#include "panels/LastUserExperiencePopup.h"
#include "panels/OutOfMovesPopup.h"
#include "panels/RateGamePopup.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Image.h"

namespace pelloria {
namespace {

// Draws given in advance, then 0.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> draws) : _draws(std::move(draws)) {}
  double next() override {
    if (_next >= _draws.size()) return 0;
    return _draws[_next++];
  }

 private:
  std::vector<double> _draws;
  // Moves only forward, so one object shared by several popups hands out each draw once, in the
  // order the popups ask.
  std::size_t _next = 0;
};

// A mediator whose check always finds an interstitial.
struct InterstitialAds : EmptyAdMediator {
  bool checkInterstitialAdAvailability() override { return true; }
};

// The end-of-level and out-of-moves popups on the real director, over the title screen,
// pressed through the runtime; no interstitial is offered unless a test says so.
class EndOfLevel : public e2e::GameInProcess {
 protected:
  // The game must run before the managers are touched, and the empty mediator goes in before any
  // popup is opened. Only the six event types listed here reach events; a check on another type
  // needs it added to this list.
  void SetUp() override {
    GameInProcess::SetUp();
    start();
    managers().setAdMediator(std::make_shared<EmptyAdMediator>());
    for (const char* type : {GameEvent::BUY_EXTRA_MOVES_DECLINED, GameFlowEvent::ATTEMPT_TO_PLAY_AD,
                             GameFlowEvent::OPEN_GAME_OVER_POPUP,
                             GameFlowEvent::OPEN_GAME_PANEL, GameFlowEvent::OPEN_GET_LIVES_POPUP,
                             GameFlowEvent::OPEN_LEVEL_SELECT_PANEL})
      managers().eventBus()->addDisplayEventListener(type, heard);
  }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  DataManager& data() const { return *managers().dataManager(); }
  // The level's end as the play screen leaves it: won when a goal was set and met.
  std::shared_ptr<GameOverPopup> gameOver(bool won, int level = 5) {
    // The outcome has to be in the data before the event goes out, because the popup takes it from
    // there. Hat mode and bonus are left as the test last set them. The level stays current
    // afterwards, so Next from 7 can be checked as 8 and a replay of the default as 5.
    data().setCurrentLevel(level);
    data().setNumGoalCriteria(1);
    data().setAreAllGoalsFulfilled(won);
    send(GameFlowEvent::OPEN_GAME_OVER_POPUP);
    return top<GameOverPopup>();
  }
  // Clearing comes last, after the 1500 ms, so the opening event itself and whatever the appearing
  // popup raised are gone, and events then holds only what later presses cause. Achievements are
  // not cleared here.
  void send(const char* type) {
    GameFlowEvent event(type);
    managers().eventBus()->dispatchDisplayEvent(event);
    runtime->advance(1500);  // past the appear delay and animation
    events.clear();
  }
  // Touches the point where the button's pivot lies on the stage. All pairs are queued before the
  // single frame runs, so with times 3 the second and third press arrive before any animation can
  // move on, which is how the tests check that a popup reacts once.
  void press(const std::shared_ptr<platform::Button>& button, int times = 1) {
    const auto at = button->localToGlobal({button->pivotX(), button->pivotY()});
    for (int i = 0; i < times; ++i) {
      runtime->postTouch({platform::RawTouch::Phase::Began, at.x, at.y});
      runtime->postTouch({platform::RawTouch::Phase::Ended, at.x, at.y});
    }
    runtime->runFrames(1);
  }

  // The achievement triggers of the popups, with their data.
  void hearAchievements() {
    // Has to be called before the popup opens, since the triggers are sent during the opening and
    // a listener added later would miss them.
    for (const char* type : {AchievementEvent::ON_COMPLETE_LEVEL, AchievementEvent::ON_COMPLETE_LEVEL_FIRST_TIME,
                             AchievementEvent::ON_LOSE_LEVEL, AchievementEvent::ON_OPEN_CREDITS})
      managers().eventBus()->addDisplayEventListener(type, heardAchievement);
  }

  std::vector<std::string> events;
  std::vector<std::pair<std::string, AchievementEvent::LevelEnd>> achievements;
  // The pointer form of any_cast gives null when the event carries something other than a
  // LevelEnd; an empty LevelEnd is then recorded, so the entry still counts.
  platform::Listener heardAchievement = platform::makeListener([this](platform::Event& event) {
    const auto* end = std::any_cast<AchievementEvent::LevelEnd>(&event.data());
    achievements.emplace_back(event.type(), end ? *end : AchievementEvent::LevelEnd{});
  });
  platform::Listener heard = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
};

TEST_F(EndOfLevel, TheHeaderNamesTheOutcome) {
  struct Case {
    bool won, hatMode, bonus;
    int highest;
    const char* header;
  };
  // The rows also fix which header wins: hat mode beats bonus in the second row, and bonus beats
  // the plain header in the third. The two losses differ only in the highest accessible level: at
  // 9 the player is told to try again, at 10 that a life is lost.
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
    // Compares two truths, so it checks both ways: the menu button stands at x 5 when Next is
    // hidden, and anywhere but 5 when Next is shown, as for level 26.
    EXPECT_EQ(popup->menuButton()->x() == 5, !next) << "a lone menu stands in the panel's middle";
  }
}

TEST_F(EndOfLevel, NextFadesOutThenRaisesTheLevel) {
  const auto popup = gameOver(true, 7);
  // The press runs one frame only, so the empty list below proves that the level is not opened at
  // once; the event and the step from 7 to 8 are looked for after another 600 ms.
  press(popup->nextButton());
  EXPECT_TRUE(events.empty()) << "the panel fades first";
  ASSERT_TRUE(popup->loadingText());
  EXPECT_EQ(popup->loadingText()->text(), GameOverPopup::LOADING);
  runtime->advance(600);
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::OPEN_GAME_PANEL}));
  EXPECT_EQ(data().currentLevel(), 8);
}

TEST_F(EndOfLevel, ReplayNeedsALifeAndMenuLeadsToLevelSelect) {
  // With level 10 accessible a loss is announced as a lost life, as the header test shows, so this
  // is a state in which lives count.
  data().playerData()->setHighestLevelAccessible(10);
  auto& player = *data().playerData();
  while (player.getNumLivesLeft() > 0) ASSERT_TRUE(player.loseALife());
  // With no life left, three presses in one frame must bring a single request for lives and no
  // play screen.
  press(gameOver(false)->replayButton(), 3);
  runtime->advance(600);
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::OPEN_GET_LIVES_POPUP})) << "asked once, however often pressed";
  player.addLives(1);
  // A new popup is opened because the first one was already used up by its press; its opening also
  // empties events, so the earlier request for lives cannot blur the next check.
  press(gameOver(false)->replayButton());
  runtime->advance(600);
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::OPEN_GAME_PANEL}));
  EXPECT_EQ(data().currentLevel(), 5) << "the same level again";

  press(gameOver(false)->menuButton());
  runtime->advance(600);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  // Three loss popups were opened in this test; the census must find none of them left.
  EXPECT_EQ(platform::DisplayCensus::count<GameOverPopup>(), 0);
}

TEST_F(EndOfLevel, WithAnInterstitialThePressAsksForItAndLeadsOnOnceItIsOver) {
  // Replaces the mediator from SetUp, and has to do so before the popup is opened and pressed.
  managers().setAdMediator(std::make_shared<InterstitialAds>());
  const auto popup = gameOver(false);
  press(popup->menuButton(), 2);
  // The director plays it on the game's own networks; a shown ad with no end fails at 120 s.
  for (int second = 0; second < 130 && events.size() < 2; ++second) runtime->advance(1000);
  // The two events may come in either order, so they are sorted and compared with a list in sorted
  // order. The loop above stops once two have come; its 130 steps of a second outlast the 120 s
  // after which an ad without an end fails.
  std::sort(events.begin(), events.end());  // a refused ad leads on inside the request's dispatch
  EXPECT_EQ(events, (std::vector<std::string>{GameFlowEvent::ATTEMPT_TO_PLAY_AD, GameFlowEvent::OPEN_LEVEL_SELECT_PANEL}))
      << "asked once: the second press met a leaving popup";
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
}

TEST_F(EndOfLevel, ClosingOutOfMovesDeclinesThenOpensTheLossOverIt) {
  data().setNumGoalCriteria(1);
  data().setAreAllGoalsFulfilled(false);
  // The goal of 5 matches is what the explanation must mention: the check for "/ 5" below shows
  // that the text is built from this goal.
  data().goalCriteria()->setCriteria({.mamaMatches = 5});
  send(GameFlowEvent::OPEN_OUT_OF_MOVES_POPUP);
  // Held weakly, as a strong pointer here would keep the popup alive and expired() at the end
  // could never become true. Each lock() below lasts only for its own statement.
  const std::weak_ptr<OutOfMovesPopup> outOfMoves = top<OutOfMovesPopup>();
  ASSERT_FALSE(outOfMoves.expired());
  EXPECT_EQ(outOfMoves.lock()->headerLabel()->text(), OutOfMovesPopup::HEADER);
  EXPECT_EQ(outOfMoves.lock()->failureExplanation()->text(), data().goalCriteria()->getFailureExplanation());
  EXPECT_NE(outOfMoves.lock()->failureExplanation()->text().find("/ 5"), std::string::npos);
  press(outOfMoves.lock()->closeButton());
  EXPECT_EQ(events, (std::vector<std::string>{GameEvent::BUY_EXTRA_MOVES_DECLINED, GameFlowEvent::OPEN_GAME_OVER_POPUP}));
  // Straight after the press the declined popup is still leaving, so both popups are open, the
  // loss on top; 500 ms later only the loss remains.
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel", "OutOfMovesPopup", "GameOverPopup"}));
  EXPECT_EQ(top<GameOverPopup>()->header()->text(), GameOverPopup::HEADER_TRY_AGAIN);
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel", "GameOverPopup"}));
  EXPECT_TRUE(outOfMoves.expired());
}

TEST_F(EndOfLevel, AHatModeWinThrowsHatsAndShowsTheNextLevelsHat) {
  const auto& levels = data().levelsData()->levels();
  levels[27]->onWonLevel(100);
  // The winning comes first, then the criteria, as for a level that is won and earns its hat.
  // Level 26 gets neither, which gives the table below one next level with a hat and one without.
  levels[27]->onFulfilledAllCriteria(1);  // level 27's hat
  // The hat is the second child of the status display. The cast is not checked, so call this only
  // for a popup that shows the status. A texture other than hatIcon is reported as hatIconEmpty.
  const auto hatIn = [this](const std::shared_ptr<GameOverPopup>& popup) {
    const auto hat = std::dynamic_pointer_cast<platform::Image>(popup->hatStatus()->getChildAt(1));
    return hat->texture() == managers().textureManager()->getTextureInAtlas("hatIcon") ? "hatIcon" : "hatIconEmpty";
  };
  struct Case {
    int level;
    bool hatMode, bonus, fountain, status;
    const char* nextHat;
  };
  // The level is the one just won, while nextHat speaks of the one after it: winning 26 shows the
  // hat of 27, winning 25 the empty hat of 26. Levels 27 and 150 end a zone and have no next level
  // to show, and a bonus level has none either, though the fountain still plays.
  for (const Case& c : std::vector<Case>{{26, true, false, true, true, "hatIcon"},
                                         {25, true, false, true, true, "hatIconEmpty"},
                                         {27, true, false, true, false, nullptr},
                                         {150, true, false, true, false, nullptr},
                                         {4, true, true, true, false, nullptr},
                                         {26, false, false, false, false, nullptr}}) {
    SCOPED_TRACE(c.level);
    data().setIsHardMode(c.hatMode);
    data().setIsBonusLevel(c.bonus);
    const auto popup = gameOver(true, c.level);
    EXPECT_EQ(popup->hatFountain() != nullptr, c.fountain);
    // A status display that was never built and one that is hidden both count as not shown.
    EXPECT_EQ(popup->hatStatus() && popup->hatStatus()->visible(), c.status);
    if (c.nextHat) {
      EXPECT_STREQ(hatIn(popup), c.nextHat);
    }
    const auto hat = c.fountain ? popup->hatFountain()->hat(0) : nullptr;
    const float before = hat ? hat->y() : 0;
    // Steps the popup by hand, 60 times 33 ms or about two seconds, without running the game's
    // frames, so the hat can only move because the popup passes its steps on.
    for (int step = 0; step < 60; ++step) popup->updateLogic(33);
    if (hat) {
      EXPECT_NE(hat->y(), before) << "the fountain plays on the popup's steps";
    }
  }
  const auto popup = gameOver(true, 26);
  // Nothing is expected in words here: a step that reaches the popup after destroy must simply do
  // no harm, and a crash would fail the test.
  popup->destroy();
  popup->updateLogic(33);
}

TEST_F(EndOfLevel, TheNarratorSaysATipByNumberElseADrawnLineAndItsTagReachesTheRules) {
  hearAchievements();
  const auto& lines = GameOverNarratorLines::lines();
  // Position of the first line tagged as haiku. The table must contain one, because the position
  // is used as an index below.
  const std::size_t haiku = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
                              return std::string(line.tag) == GameOverNarratorLines::TAG_HAIKU;
                            }) - lines.begin();
  // The table has 69 lines and a draw picks by its share of them: (haiku + 0.5) / 69 falls in the
  // middle of the haiku's share, away from rounding at its edges, and 0.9999 * 69 is 68.99, which
  // picks index 68, the last line.
  ScriptedRandom draws({(haiku + 0.5) / 69.0, 0.9999});
  GameOverPopup::narratorRandom = &draws;
  struct Case {
    int level;
    const char* text;
    const char* endQuote;
  };
  // Only levels 7 and 8 may take a draw. If a level with a tip took one as well, the haiku's draw
  // would be spent on level 3 and the texts for 7 and 8 would no longer match.
  const Case cases[] = {{3, GameOverNarratorLines::undoTip().text, ""},
                        {10, GameOverNarratorLines::undoTip().text, ""},
                        {5, GameOverNarratorLines::dragOffTip().text, ""},
                        {12, GameOverNarratorLines::dragOffTip().text, ""},
                        {7, lines[haiku].text, GameOverNarratorLines::TAG_HAIKU},
                        {8, lines[68].text, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // send does not empty this list, so without the clearing the triggers of the previous level,
    // with their own tag, would be checked again.
    achievements.clear();
    const auto popup = gameOver(true, c.level);
    EXPECT_EQ(popup->narratorText()->text(), c.text);
    ASSERT_FALSE(achievements.empty());
    for (const auto& [type, end] : achievements) EXPECT_EQ(end.endQuote, c.endQuote) << type;
  }
  // The popup class keeps this pointer beyond the test, while draws ends with it, so it must be
  // null again before the test returns.
  GameOverPopup::narratorRandom = nullptr;
}

TEST_F(EndOfLevel, AFirstWinWithinTheHatLimitSendsBothFirstTimeTriggersOnce) {
  hearAchievements();
  const auto record = data().levelsData()->levels()[9];
  record->onWonLevel(500);
  record->onFulfilledAllCriteria(1);
  // gameOver sends its event without params, so this opening is put together by hand. No time is
  // advanced after the dispatch either: the three triggers must have come by the time it returns.
  LevelAndBoardParams params;
  params.zoneNum = 1;
  params.levelNum = 9;
  params.didWinLevel = true;
  data().setCurrentLevel(9);
  data().setNumGoalCriteria(1);
  data().setAreAllGoalsFulfilled(true);
  GameFlowEvent open(GameFlowEvent::OPEN_GAME_OVER_POPUP, false, params);
  managers().eventBus()->dispatchDisplayEvent(open);
  ASSERT_EQ(achievements.size(), 3u);
  EXPECT_EQ(achievements[0].first, AchievementEvent::ON_COMPLETE_LEVEL);
  EXPECT_EQ(achievements[1].first, AchievementEvent::ON_COMPLETE_LEVEL_FIRST_TIME);
  EXPECT_FALSE(achievements[1].second.params->isHardMode);
  EXPECT_EQ(achievements[2].first, AchievementEvent::ON_COMPLETE_LEVEL_FIRST_TIME);
  EXPECT_TRUE(achievements[2].second.params->isHardMode);
  EXPECT_EQ(record->numAchievementsGained(), 2);
  achievements.clear();
  // The same level won again brings the plain trigger alone, as both first-time ones were counted
  // above.
  gameOver(true, 9);
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].first, AchievementEvent::ON_COMPLETE_LEVEL);
  gameOver(false, 9);
  EXPECT_EQ(achievements.back().first, AchievementEvent::ON_LOSE_LEVEL);
}

// Every line of the narrator's table fits the popup's text box at its size, with no shrinking.
TEST_F(EndOfLevel, TheNarratorsLinesAreCountedAndFit) {
  std::map<std::string, int> poses;
  int didYouKnow = 0, funFacts = 0;
  std::set<std::string> tags;
  // 0.8 * 480 - 30 gives 354, the width a line of the narrator has to fit.
  const float boxWidth = 0.8f * 480 - 30;
  for (const auto& line : GameOverNarratorLines::lines()) {
    const std::string text = line.text;
    SCOPED_TRACE(text);
    ++poses[line.pose];
    didYouKnow += text.starts_with("Did you know?\n");
    funFacts += text.starts_with("Fun fact:");
    if (*line.tag) tags.insert(std::string(line.pose) + " " + line.tag);
    EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 3);
    // Allows line breaks and the codes 32 to 126. A byte of a multi-byte character fails whether
    // char is signed or not: it is either below 32 or above 126.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= 32 && c < 127); }));
    auto field = QorTextField::create(boxWidth, 300, text, "BPReplay-WithShadow", 28);
    const auto bounds = field->textBounds();
    ASSERT_TRUE(bounds);
    EXPECT_LE(bounds->width, boxWidth);
    EXPECT_LE(bounds->height, 300);
  }
  // The counts add up to 69, the number the narrator test divides by, so a line added to the table
  // has to be reflected in both tests.
  EXPECT_EQ(poses, (std::map<std::string, int>{{"narrator_fact", 23}, {"narrator_ponderous", 15},
                                               {"narrator_enthusiastic", 6}, {"narrator_bashful", 6},
                                               {"narrator_happy", 5}, {"narrator_wacky", 5},
                                               {"narrator_sad", 4}, {"narrator_celebration", 3},
                                               {"narrator_hungry", 2}}));
  EXPECT_EQ(didYouKnow, 11);
  EXPECT_EQ(funFacts, 2);
  EXPECT_EQ(tags, (std::set<std::string>{"narrator_ponderous Haiku", "narrator_fact MarryCake"}));
}

TEST_F(EndOfLevel, TheHeaderFitsInsideItsPanel) {
  data().setIsBonusLevel(true);
  const auto popup = gameOver(true, 4);
  // Both boxes are measured in the container's space so that they can be compared. The checks use
  // the bounds of the text itself, shifted by the field's x, because the field's box need not be
  // as wide as its text.
  const auto header = popup->header()->getBounds(popup->popupContainer().get());
  const auto back = popup->popupContainer()->getChildAt(0)->getBounds(popup->popupContainer().get());
  const auto text = popup->header()->textBounds();
  ASSERT_TRUE(text);
  EXPECT_GE(popup->header()->x() + text->x, back.x);
  EXPECT_LE(popup->header()->x() + text->x + text->width, back.x + back.width);
  EXPECT_GT(header.width, 0);
}

TEST_F(EndOfLevel, EachOpeningOfTheCreditsCountsOnce) {
  hearAchievements();
  for (int opening = 0; opening < 2; ++opening) {
    send(GameFlowEvent::OPEN_CREDITS_POPUP);
    const auto credits = top<CreditsPopup>();
    ASSERT_TRUE(credits);
    press(credits->closeButton());
    // Lets the popup leave before the next round, so the second opening is a new one and the
    // census below finds none.
    runtime->advance(600);
  }
  EXPECT_EQ(achievements.size(), 2u);
  EXPECT_EQ(platform::DisplayCensus::count<CreditsPopup>(), 0);
  const std::string& text = CreditsPopup::creditsText();
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 18) << "18 names, then the thanks";
}

// The rating request comes over the end-of-level popup of a won 24 or 48, in hat play too, and
// starts to show only after two seconds.
TEST_F(EndOfLevel, TheRatingRequestFollowsOnlyAWonTwentyFourOrFortyEight) {
  struct Case {
    int level;
    bool won, hatMode, asks;
  };
  // Level 24 and 48 ask in both modes. The neighbours 23 and 25 and a lost 24 show that both the
  // exact number and the win are needed.
  for (const Case& c : {Case{24, true, false, true}, Case{48, true, false, true}, Case{24, true, true, true},
                        Case{48, true, true, true}, Case{23, true, false, false}, Case{25, true, false, false},
                        Case{24, false, false, false}}) {
    // Goes back to the title screen first, so that popups left from the previous case do not
    // appear in the list of open panels.
    send(GameFlowEvent::OPEN_INTRO_PANEL);
    endLevel(c.level, c.won, c.hatMode);
    const auto rate = top<RateGamePopup>();
    ASSERT_EQ(rate != nullptr, c.asks) << c.level << c.won << c.hatMode;
    if (!rate) continue;
    EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel", "GameOverPopup", "RateGamePopup"}));
    // Stops 50 ms short of the two seconds. The popup is already among the open panels by then,
    // only invisible; 1300 ms more, 3250 in all, must bring it to full size and opacity.
    runtime->advance(1950);
    EXPECT_EQ(rate->popupContainer()->alpha(), 0) << "nothing of it before two seconds";
    EXPECT_EQ(rate->scrim()->alpha(), 0);
    runtime->advance(1300);
    EXPECT_FLOAT_EQ(rate->popupContainer()->alpha(), 1);
    EXPECT_FLOAT_EQ(rate->popupContainer()->scaleX(), 1);
    EXPECT_FLOAT_EQ(rate->scrim()->alpha(), RateGamePopup::SCRIM_ALPHA);
  }
}

TEST_F(EndOfLevel, RateOpensTheGamesStorePageAndLeavesWhileLaterOnlyLeaves) {
  // Later is pressed in the first round and Rate in the second. The addresses are checked once
  // after both, so the single entry also proves that Later opened none.
  for (const bool rate : {false, true}) {
    send(GameFlowEvent::OPEN_INTRO_PANEL);
    endLevel(48, true);
    runtime->advance(3500);
    const std::weak_ptr<RateGamePopup> popup = top<RateGamePopup>();
    ASSERT_FALSE(popup.expired());
    press(rate ? popup.lock()->rateButton() : popup.lock()->closeButton());
    runtime->advance(450);
    EXPECT_TRUE(popup.expired()) << rate;
    EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel", "GameOverPopup"}));
  }
  EXPECT_EQ(runtime->openedURLs(), std::vector<std::string>{GameProperties::PelloriaStoreLink()});
}

TEST_F(EndOfLevel, TheThanksLinksLeadToTheGamesOwnPageAndTheMakersAndLeaveItOpen) {
  // Starts listening before the first popup opens, so that the last loop can check the openings
  // and closings of both popups for a complaint about a panel not found.
  testing::TraceCapture trace;
  send(GameFlowEvent::OPEN_LAST_USER_EXPERIENCE_POPUP);
  const auto thanks = top<LastUserExperiencePopup>();
  ASSERT_TRUE(thanks);
  press(thanks->rateButton());
  press(thanks->moreGamesButton());
  runtime->advance(500);
  EXPECT_EQ(runtime->openedURLs(),
            (std::vector<std::string>{GameProperties::PelloriaStoreLink(), GameProperties::QuorviaStoreLink()}));
  // Compares with the popup held since its opening, so a popup that closed and was opened again by
  // a link would fail.
  EXPECT_EQ(top<LastUserExperiencePopup>(), thanks);
  press(thanks->closeButton());
  runtime->advance(500);
  EXPECT_FALSE(top<LastUserExperiencePopup>());

  send(GameFlowEvent::OPEN_HARD_MODE_UNLOCKED_POPUP);
  const std::weak_ptr<HardModeUnlockedPopup> hatMode = top<HardModeUnlockedPopup>();
  ASSERT_FALSE(hatMode.expired());
  press(hatMode.lock()->closeButton());
  runtime->advance(500);
  EXPECT_TRUE(hatMode.expired());
  for (const std::string& line : trace.lines)
    EXPECT_EQ(line.find(GameFlowDirector::LOG_PANEL_NOT_FOUND), std::string::npos) << line;
}

}  // namespace
}  // namespace pelloria
