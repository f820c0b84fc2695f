/*
 * Checks how lives run out, return with time and are bought back, and how the lives widget and the
 * popups follow. storeRecords prepares the saved data and has to come before start(); after that,
 * tests change the running player record directly. Two clocks are in play: `wall` is set by hand
 * and decides how many lives have returned, while runtime->advance runs the frames in which
 * timers, polls and tweens work. A jump of `wall` is therefore followed by an advance before the
 * display is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "constants/SaveDataKeys.h"
#include "core/ui/QorTextField.h"
#include "panels/GetCoinsPopup.h"
#include "panels/GetLivesPopup.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonsContainer.h"
#include "ui/LivesDisplay.h"

namespace pelloria {
namespace {

// One life takes 30 minutes to return, so three lost lives are full again after 90 minutes and
// five after 150.
constexpr std::int64_t LIFE_MS = 30 * e2e::EconomyFixture::MINUTE_MS;

class Lives : public e2e::EconomyFixture {
 protected:
  // A store as an earlier run left it: levels 1 to 9 won, so lives count, and the given
  // player record.
  void storeRecords(const std::string& player) {
    for (int level = 1; level <= 9; ++level) storeBeforeStart(SaveDataKeys::didCompleteLevel(level, false), true);
    storeBeforeStart(PlayerData::SAVE_KEY, player);
  }
  void loseLives(int count) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(player().loseALife());
  }
  std::string shown(const LivesDisplay& lives) const {
    // The text for full lives brings its own leading space and a time does not, which explains the
    // uneven results "5 / full" and "2 /10:00".
    return lives.numLivesLeftText()->text() + " /" + lives.countdownText()->text();
  }
};

// The road that used to end nowhere: no life, a level tapped, the refill bought, the level on.
TEST_F(Lives, ALevelTappedWithoutALifeLeadsThroughTheRefillIntoTheLevel) {
  // The number of lives follows from the time left until they are full, so a moment this far ahead
  // means none are left.
  storeRecords(R"({"numCurrency": 150, "timestampWhenLivesFull": 90000000012345})");  // full in a thousand years
  start();
  auto screen = openLevelSelect();
  ASSERT_TRUE(screen && screen->livesDisplay());
  EXPECT_EQ(player().getNumLivesLeft(), 0);
  EXPECT_EQ(screen->livesDisplay()->numLivesLeftText()->text(), "0");
  EXPECT_LT(player().getTimeUntilNextLife(), LIFE_MS) << "a far moment still counts down under 30:00";
  EXPECT_TRUE(screen->livesDisplay()->getLivesButton()->visible());

  // Index 9 is level 10, the first that costs a life.
  tap(*screen->levelButtonsContainer()->levelButtons()[9]);
  runtime->advance(500);
  ASSERT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel", "GetLivesPopup"}));
  const auto popup = top<GetLivesPopup>();
  ASSERT_TRUE(popup->refillButton()) << "the null ad mediator offers no rescue ad";
  EXPECT_FALSE(popup->rescueAdButton());
  tap(*popup->refillButton());
  // The refill costs 99 coins, 150 - 99 = 51, and brings back all five lives at once.
  EXPECT_EQ(player().numCurrency(), 51);
  EXPECT_EQ(player().getNumLivesLeft(), 5);
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));

  tap(*screen->levelButtonsContainer()->levelButtons()[9]);
  EXPECT_EQ(openPanels().front(), "GamePanel");
  EXPECT_EQ(managers().dataManager()->currentLevel(), 10);
  EXPECT_EQ(player().getNumLivesLeft(), 4) << "the level took its life";
}

TEST_F(Lives, TheWidgetShowsTheCountAndTheTimeToTheNextLifeOnly) {
  storeRecords("{}");
  start();
  const auto screen = openLevelSelect();
  const auto lives = screen->livesDisplay();
  ASSERT_TRUE(lives);
  EXPECT_EQ(shown(*lives), "5 / full");
  EXPECT_FALSE(lives->getLivesButton()->visible());

  loseLives(3);  // full again in 90 minutes
  struct Step {
    std::int64_t at;  // since the losses
    const char* shows;
  };
  // Times are cut to whole seconds: with 500 ms left the widget shows 0:00, and with 29 minutes
  // 59.5 seconds left it shows 29:59.
  const std::vector<Step> steps = {
      {20 * MINUTE_MS, "2 /10:00"},             // 70 minutes to full: the next life, not all of them
      {LIFE_MS - 500, "2 /0:00"},               // the last second before a life returns
      {LIFE_MS + 500, "3 /29:59"},              // and the countdown starts again
  };
  const std::int64_t lost = wall;
  for (const auto& step : steps) {
    // Each step is set from the moment of the losses and not added to the one before, so the list
    // can be read as absolute times.
    wall = lost + step.at;
    // Gives the widget a second of frames to refresh its texts; `wall` stays where the step put
    // it.
    runtime->advance(1000);
    EXPECT_EQ(shown(*lives), step.shows) << step.at;
  }
  EXPECT_FALSE(lives->isGetLivesButtonTweening());
}

TEST_F(Lives, AtNoLivesThePlusPulsesAndATouchAnywhereOnTheWidgetOpensThePopupOnce) {
  storeRecords("{}");
  start();
  const auto screen = openLevelSelect();
  const auto lives = screen->livesDisplay();
  tap(*lives);
  EXPECT_EQ(openPanels().size(), 1u) << "with lives left a touch does nothing";
  loseLives(5);
  runtime->advance(1000);
  EXPECT_TRUE(lives->getLivesButton()->visible());
  EXPECT_TRUE(lives->isGetLivesButtonTweening());
  runtime->advance(150);
  EXPECT_GT(lives->getLivesButton()->scaleX(), 1.1f) << "swelling towards 1.2";

  // The heart, not the plus button.
  const auto heart = lives->numLivesLeftText()->getBounds(nullptr);
  runtime->postTouch({platform::RawTouch::Phase::Began, heart.x + heart.width / 2, heart.y + heart.height / 2});
  runtime->postTouch({platform::RawTouch::Phase::Ended, heart.x + heart.width / 2, heart.y + heart.height / 2});
  runtime->runFrames(1);
  runtime->advance(500);
  ASSERT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel", "GetLivesPopup"}));
  const auto inside = top<GetLivesPopup>()->livesDisplay();
  EXPECT_FALSE(inside->getLivesButton()->visible()) << "the popup's own widget offers nothing";
  // The widget inside the popup must not open a second popup over the first, so the count stays at
  // two.
  tap(*inside);
  EXPECT_EQ(openPanels().size(), 2u);
}

TEST_F(Lives, ShortOfCoinsTheRefillOpensTheShopAndStaysThenNinetyNinePay) {
  storeRecords("{}");
  start();
  openLevelSelect();
  loseLives(5);
  // One coin less than the price, so the refill must fail without changing coins or lives.
  player().setNumCurrency(98);
  std::vector<std::string> asked;
  const auto heard = platform::makeListener([&](platform::Event& event) { asked.push_back(event.type()); });
  managers().eventBus()->addDisplayEventListener(GameFlowEvent::OPEN_GET_COINS_POPUP, heard);
  send(GameFlowEvent::OPEN_GET_LIVES_POPUP);
  runtime->advance(500);
  // A weak pointer lets the test see both that the popup survives the failed purchase and that it
  // is destroyed after the successful one.
  const std::weak_ptr<GetLivesPopup> popup = top<GetLivesPopup>();
  tap(*popup.lock()->refillButton());
  runtime->advance(500);
  EXPECT_EQ(asked, std::vector<std::string>{GameFlowEvent::OPEN_GET_COINS_POPUP});
  EXPECT_EQ(player().numCurrency(), 98);
  EXPECT_EQ(player().getNumLivesLeft(), 0);
  ASSERT_FALSE(popup.expired()) << "the popup stays under the shop";

  ASSERT_TRUE(top<GetCoinsPopup>()) << "the shop above";
  player().setNumCurrency(99);  // as if the shop had sold some
  // The shop lies above the popup, so it has to close before the refill button can be tapped
  // again.
  top<GetCoinsPopup>()->disappear();
  runtime->advance(500);
  tap(*popup.lock()->refillButton());
  runtime->advance(500);
  EXPECT_EQ(player().numCurrency(), 0);
  EXPECT_EQ(player().getNumLivesLeft(), 5);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  EXPECT_TRUE(popup.expired());
  // The listener writes into the local `asked`, so it leaves the bus before that vector goes out
  // of scope.
  managers().eventBus()->removeDisplayEventListener(GameFlowEvent::OPEN_GET_COINS_POPUP, heard);
}

TEST_F(Lives, TheMinutelyPollClosesThePopupOnceALifeIsBackAndACloseBeforeItStaysOneClose) {
  storeRecords("{}");
  start();
  openLevelSelect();
  loseLives(5);
  send(GameFlowEvent::OPEN_GET_LIVES_POPUP);
  runtime->advance(500);
  ASSERT_EQ(openPanels().size(), 2u);
  wall += LIFE_MS;  // a life is back
  // The first advance lets the poll notice the returned life, the second lets the popup finish
  // closing.
  runtime->advance(1000);
  runtime->advance(500);
  EXPECT_EQ(openPanels().size(), 1u) << "the poll found the life";

  // Takes away the one life that came back, so the popup opens at zero lives again.
  loseLives(1);
  send(GameFlowEvent::OPEN_GET_LIVES_POPUP);
  runtime->advance(500);
  const std::weak_ptr<GetLivesPopup> popup = top<GetLivesPopup>();
  tap(*popup.lock()->closeButton());
  // The life returns while the popup is already closing, so the poll gets its reason to close in
  // the same span as the tap on the close button.
  wall += LIFE_MS;
  runtime->advance(2000);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  EXPECT_TRUE(popup.expired());
  EXPECT_EQ(platform::DisplayCensus::count<GetLivesPopup>(), 0);
}

}  // namespace
}  // namespace pelloria
