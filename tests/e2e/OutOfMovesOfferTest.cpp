/*
 * Checks what the out-of-moves popup offers: moves for coins, the shop when coins are short, or a
 * rescue ad instead. Tests set the coins and the ad script first, then call openOffer, which sends
 * the open event and waits 500 ms before returning the popup. The listener from SetUp keeps the
 * resulting events in order, so sales, failures and requests for the shop can be compared as one
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/ui/QorTextField.h"
#include "events/GameEvent.h"
#include "panels/GetCoinsPopup.h"
#include "panels/OutOfMovesPopup.h"
#include "platform/display/Button.h"
#include "ui/BuyMovesButton.h"
#include "ui/CoinsDisplay.h"
#include "ui/WatchRescueAdButton.h"

namespace pelloria {
namespace {

// The out-of-moves popup's offer over level select, with the real store manager selling the
// moves.
class OutOfMovesOffer : public e2e::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    start();
    openLevelSelect();
    for (const char* type : {GameEvent::BUY_EXTRA_MOVES_SUCCESS, GameEvent::BUY_EXTRA_MOVES_FAILED,
                             GameFlowEvent::OPEN_GET_COINS_POPUP, GameFlowEvent::ATTEMPT_TO_PLAY_AD})
      managers().eventBus()->addDisplayEventListener(type, heard);
  }
  std::shared_ptr<OutOfMovesPopup> openOffer() {
    send(GameFlowEvent::OPEN_OUT_OF_MOVES_POPUP);
    runtime->advance(500);
    return top<OutOfMovesPopup>();
  }
  void pressBuy(const OutOfMovesPopup& popup, int times) {
    // The position is read once, before any touch, because a successful purchase closes the popup.
    const auto at = popup.buyMovesButton()->button()->getBounds(nullptr);
    // All touches are queued before the single frame below, so a double tap arrives before the
    // popup has had a frame to close.
    for (int i = 0; i < times; ++i) {
      runtime->postTouch({platform::RawTouch::Phase::Began, at.x + at.width / 2, at.y + at.height / 2});
      runtime->postTouch({platform::RawTouch::Phase::Ended, at.x + at.width / 2, at.y + at.height / 2});
    }
    runtime->runFrames(1);
    runtime->advance(500);
  }

  std::vector<std::string> events;
  platform::Listener heard = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });
};

TEST_F(OutOfMovesOffer, NinetyNineCoinsBuyTheMovesAndCloseNinetyEightOpenTheShopAbove) {
  // 99 comes first because that sale closes its popup; the round with 98 leaves popup and shop
  // open, and the exact panel list relies on nothing else being there.
  for (const int coins : {99, 98}) {
    player().setNumCurrency(coins);
    events.clear();
    const std::weak_ptr<OutOfMovesPopup> popup = openOffer();
    ASSERT_TRUE(popup.lock()->buyMovesButton() && popup.lock()->coinsDisplay());
    EXPECT_FALSE(popup.lock()->rescueAdButton());
    // The temporary from lock() keeps the popup alive during the call and ends with the statement,
    // so expired() below tells whether anything else still holds it.
    pressBuy(*popup.lock(), 1);
    if (coins == 99) {
      EXPECT_EQ(player().numCurrency(), 0);
      EXPECT_EQ(events, std::vector<std::string>{GameEvent::BUY_EXTRA_MOVES_SUCCESS});
      EXPECT_TRUE(popup.expired());
    } else {
      EXPECT_EQ(player().numCurrency(), 98);
      EXPECT_EQ(events, (std::vector<std::string>{GameEvent::BUY_EXTRA_MOVES_FAILED, GameFlowEvent::OPEN_GET_COINS_POPUP}));
      EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel", "OutOfMovesPopup", "GetCoinsPopup"}));
      EXPECT_TRUE(popup.lock()->buyMovesButton()->button()->enabled()) << "usable again once coins are there";
    }
  }
}

TEST_F(OutOfMovesOffer, ADoubleTapSpendsTheCoinsOnceAndTheButtonStaysOffAfterTheSale) {
  // Enough for two purchases at 99, so the second tap is stopped by the button and not by a lack
  // of coins.
  player().setNumCurrency(198);
  // A strong pointer this time, so the button can still be asked for its state after the popup has
  // closed.
  const auto popup = openOffer();
  pressBuy(*popup, 2);
  EXPECT_EQ(player().numCurrency(), 99);
  EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent::BUY_EXTRA_MOVES_SUCCESS), 1);
  EXPECT_FALSE(popup->buyMovesButton()->button()->enabled());
}

TEST_F(OutOfMovesOffer, AReadyRescueAdIsTheOnlyOfferAndATouchDownAsksForIt) {
  scriptAds().rescueMoves = true;
  // Coins for the moves are there, so the missing buy button is due to the ad alone.
  player().setNumCurrency(500);
  const auto popup = openOffer();
  ASSERT_TRUE(popup->rescueAdButton());
  EXPECT_FALSE(popup->buyMovesButton());
  EXPECT_FALSE(popup->coinsDisplay());
  EXPECT_EQ(popup->rescueAdButton()->messageText()->text(), "+2 extra moves");
  std::vector<std::string> kinds;
  const auto asked = platform::makeListener([&](platform::Event& event) {
    // `events` holds only types, so this listener reads the request itself. The pointer form of
    // any_cast gives null for other data instead of throwing.
    if (const auto* ad = std::any_cast<GameFlowEvent::AdRequest>(&event.data())) kinds.push_back(ad->type);
  });
  managers().eventBus()->addDisplayEventListener(GameFlowEvent::ATTEMPT_TO_PLAY_AD, asked);
  const auto at = popup->rescueAdButton()->getBounds(nullptr);
  runtime->postTouch({platform::RawTouch::Phase::Began, at.x + at.width / 2, at.y + at.height / 2});
  runtime->runFrames(1);
  EXPECT_EQ(kinds, std::vector<std::string>{"RescueMovesAd"}) << "on touch-down";
  managers().eventBus()->removeDisplayEventListener(GameFlowEvent::ATTEMPT_TO_PLAY_AD, asked);
}

}  // namespace
}  // namespace pelloria
