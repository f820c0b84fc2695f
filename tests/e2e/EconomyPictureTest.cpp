/*
 * Opens the economy's screens and popups in the real game, writes a PNG of each and compares a few
 * painted pixels. A test starts the game, brings the player to the wanted state, opens a panel and
 * advances the runtime before save and pixelAt read the shared painting runtime. The pixel checks
 * only ask that two points differ, so they notice a missing part but not a wrong colour. The PNG
 * is written before them and is there to look at when one fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "EconomyFixture.h"
#include "PaintingRuntime.h"
#include "events/LevelAndBoardParams.h"
#include "panels/GetCoinsPopup.h"
#include "panels/GetLivesPopup.h"
#include "panels/HardModeUnlockedPopup.h"
#include "panels/LastUserExperiencePopup.h"
#include "panels/OutOfMovesPopup.h"
#include "panels/RateGamePopup.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "ui/BonusLevelButton.h"
#include "ui/BuyCoinsButton.h"
#include "ui/BuyMovesButton.h"
#include "ui/CoinsDisplay.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonsContainer.h"
#include "ui/LivesDisplay.h"
#include "ui/WatchAdForCoinsButton.h"

namespace pelloria {
namespace {

// The economy's screens painted by the software renderer into PNGs under the build folder.
class EconomyPicture : public e2e::EconomyFixture {
 protected:
  // The game paints into the very object the tests hold; a fresh runtime here would leave painting
  // without the frames that save and pixelAt read.
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override { return painting; }
  // ASSERT_TRUE leaves only this helper: a failed write fails the test, but the checks after the
  // call still run.
  void save(const char* name) { ASSERT_TRUE(painting->save(name)); }
  // fx and fy are fractions of the object's box on the stage: with a box at x 100 and 200 wide, fx
  // 0.9 reads column 280. Positions are cut to whole pixels, and fx 1 already reads the column
  // just past the box.
  std::uint32_t pixelAt(const platform::DisplayObject& object, float fx = 0.5f, float fy = 0.5f) const {
    const auto box = const_cast<platform::DisplayObject&>(object).getBounds(nullptr);
    return painting->pixel(static_cast<int>(box.x + fx * box.width), static_cast<int>(box.y + fy * box.height));
  }
  // Levels 1 to 40 won, the first 30 of them with their hats; the hat-mode introduction seen.
  std::shared_ptr<LevelSelectPanel> openWonUpToForty() {
    // The wins and hats go in before level select opens, so the panel comes up with them. The
    // caller must have stored the introduction's key before start().
    winUpTo(40);
    for (int level = 1; level <= 30; ++level)
      managers().dataManager()->levelsData()->levels()[level]->onFulfilledAllCriteria(1);
    auto screen = openLevelSelect();
    runtime->advance(400);
    return screen;
  }

  std::shared_ptr<e2e::PaintingRuntime> painting = std::make_shared<e2e::PaintingRuntime>();
};

TEST_F(EconomyPicture, TheStartPageShowsHatsThePulseTheLocksAndBothWidgets) {
  storeBeforeStart("seq_seqHardModeIntro", std::int64_t{1});
  start();
  const auto screen = openWonUpToForty();
  save("economy-start-page.png");
  // The list counts from 0 and levels from 1: buttons[40] is level 41, the first one not yet won.
  const auto& buttons = screen->levelButtonsContainer()->levelButtons();
  ASSERT_EQ(screen->levelButtonsContainer()->currentPageIndex(), 1);
  EXPECT_GT(buttons[40]->scaleX(), 1.0f) << "level 41 pulses";
  ASSERT_TRUE(buttons[26]->hatIcon());
  EXPECT_NE(pixelAt(*buttons[26]->hatIcon(), 0.5f, 0.3f), pixelAt(*buttons[27], 0.5f, 0.1f)) << "27 wears a hat, 28 none";
  EXPECT_NE(pixelAt(*buttons[41], 0.1f, 0.5f), pixelAt(*buttons[39], 0.1f, 0.5f)) << "42 is locked, 40 open";
  EXPECT_NE(pixelAt(*screen->coinsDisplay(), 0.6f, 0.5f), painting->pixel(240, 40)) << "the coins bar";
  ASSERT_TRUE(screen->livesDisplay());
  EXPECT_NE(pixelAt(*screen->livesDisplay(), 0.15f, 0.5f), painting->pixel(240, 40)) << "the heart";
}

TEST_F(EconomyPicture, TheBonusBlockStandsUnderTheLastLevels) {
  storeBeforeStart("seq_seqHardModeIntro", std::int64_t{1});
  start();
  const auto screen = openWonUpToForty();
  const auto grid = screen->levelButtonsContainer();
  // The checks below need this call to land on the page that carries the bonus block, which is why
  // the number is so far beyond page 1.
  grid->setCurrentPage(99);
  runtime->advance(600);
  save("economy-bonus-block.png");
  ASSERT_FALSE(grid->bonusLevelButtons().empty());
  EXPECT_NE(pixelAt(*grid->bonusLevelButtons()[0]), painting->pixel(240, 300)) << "the first bonus button";
  EXPECT_NE(painting->pixel(240, 330), painting->pixel(10, 330)) << "the backdrop behind the block";
}

TEST_F(EconomyPicture, TheShopShowsItsPacksAndTheUnavailableAd) {
  start();
  openLevelSelect();
  send(GameFlowEvent::OPEN_GET_COINS_POPUP);
  runtime->advance(600);
  save("economy-shop.png");
  const auto shop = top<GetCoinsPopup>();
  ASSERT_TRUE(shop);
  // Point (10, 381) lies near the left edge, beside the popup, and gives the dimmed colour to
  // compare with.
  EXPECT_NE(pixelAt(*shop->buyCoinsButtons()[0], 0.9f, 0.5f), painting->pixel(10, 381)) << "a pack over the dim";
  EXPECT_NE(pixelAt(*shop->buyCoinsButtons()[0], 0.9f, 0.5f), pixelAt(*shop->watchAdButton(), 0.9f, 0.5f))
      << "the ad offer dimmed";
}

TEST_F(EconomyPicture, OutOfMovesOffersMovesForCoinsBesideTheCoins) {
  start();
  openLevelSelect();
  send(GameFlowEvent::OPEN_OUT_OF_MOVES_POPUP);
  runtime->advance(600);
  save("economy-out-of-moves.png");
  const auto popup = top<OutOfMovesPopup>();
  ASSERT_TRUE(popup && popup->buyMovesButton());
  EXPECT_NE(pixelAt(*popup->buyMovesButton()), painting->pixel(10, 381)) << "the offer";
  EXPECT_NE(pixelAt(*popup->coinsDisplay(), 0.6f, 0.5f), painting->pixel(10, 381)) << "the coins top left";
}

TEST_F(EconomyPicture, GetLivesOffersTheRefill) {
  start();
  winUpTo(9);
  openLevelSelect();
  // The result of loseALife is ignored here, so a life that was not taken shows only in the refill
  // check.
  for (int i = 0; i < 5; ++i) player().loseALife();
  send(GameFlowEvent::OPEN_GET_LIVES_POPUP);
  runtime->advance(1100);
  save("economy-get-lives.png");
  const auto popup = top<GetLivesPopup>();
  ASSERT_TRUE(popup && popup->refillButton());
  EXPECT_NE(pixelAt(*popup->refillButton()), painting->pixel(10, 381)) << "the refill";
  EXPECT_NE(pixelAt(*popup->livesDisplay(), 0.15f, 0.5f), painting->pixel(10, 381)) << "the heart";
}

TEST_F(EconomyPicture, TheRatingRequestStandsOverTheWonLevelsPopup) {
  start();
  winUpTo(24);
  endLevel(24, true);
  // The end-of-level tests find the request fully shown after 3250 ms, two seconds of them hidden,
  // so 3500 ms leaves a margin.
  runtime->advance(3500);
  save("rate-popup.png");
  const auto rate = top<RateGamePopup>();
  ASSERT_TRUE(rate);
  EXPECT_NE(pixelAt(*rate->rateButton()), pixelAt(*rate->closeButton())) << "green Rate!, orange Later";
  EXPECT_NE(pixelAt(*rate->picture()), painting->pixel(240, 740)) << "the picture over the scrim";
}

TEST_F(EconomyPicture, TheThanksAndTheHatModePopupsStandOnTheirBacks) {
  start();
  send(GameFlowEvent::OPEN_LAST_USER_EXPERIENCE_POPUP);
  runtime->advance(600);
  save("thanks-popup.png");
  const auto thanks = top<LastUserExperiencePopup>();
  ASSERT_TRUE(thanks);
  EXPECT_NE(pixelAt(*thanks->rateButton()), pixelAt(*thanks->moreGamesButton())) << "orange 5 stars, green Let's go";
  send(GameFlowEvent::OPEN_HARD_MODE_UNLOCKED_POPUP);
  runtime->advance(600);
  save("hat-mode-popup.png");
  ASSERT_TRUE(top<HardModeUnlockedPopup>());
}

}  // namespace
}  // namespace pelloria
