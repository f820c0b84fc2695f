/*
 * Drives the coin shop through the running game: its packs and prices, the lock during a purchase,
 * the callout sticker, the coins widget and the ad offer. The fixture makes the sandbox store hang
 * on purchases, so a pressed pack only produces a request on the event bus, which a listener
 * records by item id. The tests then dispatch the outcome themselves, or let virtual time run out,
 * and look at the panels, the scrim and the player's coins. Calls that open or close a panel are
 * followed by 500 ms for the change to finish.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/ads/AdMediatorEvent.h"
#include "core/assets/ITextureManager.h"
#include "core/common/ScriptedRandom.h"
#include "core/ui/QorTextField.h"
#include "events/GameEvent.h"
#include "events/PurchaseEvent.h"
#include "game/purchase/IAPDirector.h"
#include "panels/ErrorPopup.h"
#include "panels/GetCoinsPopup.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Image.h"
#include "platform/sdk/BillingExtension.h"
#include "ui/BuyCoinsButton.h"
#include "ui/CoinsDisplay.h"
#include "ui/WatchAdForCoinsButton.h"

namespace pelloria {
namespace {

class Shop : public e2e::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The store never answers a purchase: each test sends the outcome it looks at.
    platform::BillingScript silent;
    // One scripted step answers one request, so twenty hangs cover more presses than a single test
    // here makes.
    silent.steps[platform::BillingScript::Request::Purchase].assign(20, platform::BillingScript::Step::Hang);
    platform::BillingExtension::installed()->setScript(silent);
    start();
    screen = openLevelSelect();
    managers().eventBus()->addEventListener(PurchaseEvent::PURCHASE_ITEM_REQUESTED, requested);
  }
  // The bus listener comes off while the game still stands, before the base fixture tears down.
  // The random source is reset because the sticker test hands the shop a pointer to a local
  // object, which would dangle in later tests.
  void TearDown() override {
    managers().eventBus()->removeEventListener(PurchaseEvent::PURCHASE_ITEM_REQUESTED, requested);
    GetCoinsPopup::setRandomSource(nullptr);
    EconomyFixture::TearDown();
  }
  std::shared_ptr<GetCoinsPopup> openShop() {
    send(GameFlowEvent::OPEN_GET_COINS_POPUP);
    runtime->advance(500);
    return top<GetCoinsPopup>();
  }
  // Stands in for the purchase director's answer; the data may be of a wrong type on purpose, and
  // the wait lets popups open or close.
  void outcome(const char* type, std::any data) {
    managers().eventBus()->dispatchDisplayEventWith(type, std::move(data));
    runtime->advance(500);
  }
  // True only when all three signs hold together: the close button and the first pack refuse
  // touches, and the scrim is up.
  static bool locked(const GetCoinsPopup& shop) {
    return !shop.closeButton()->touchable() && !shop.buyCoinsButtons()[0]->touchable() && shop.topScrim();
  }

  std::shared_ptr<LevelSelectPanel> screen;
  std::vector<std::string> ids;
  // The pointer form of any_cast gives null for data of another type, so such events are passed
  // over instead of throwing.
  platform::Listener requested = platform::makeListener([this](platform::Event& event) {
    if (const auto* item = std::any_cast<PurchaseEvent::Item>(&event.data())) ids.push_back(item->id);
  });
};

TEST_F(Shop, ThePacksAreTheFourStoreItemsAtTheirPrices) {
  const auto shop = openShop();
  ASSERT_TRUE(shop);
  const std::vector<std::pair<int, std::string>> packs = {{100, "$0.99"}, {600, "$4.99"}, {2500, "$19.99"}, {12500, "$99.99"}};
  for (int i = 0; i < 4; ++i) {
    const auto& pack = *shop->buyCoinsButtons()[i];
    EXPECT_EQ(pack.storeItemID(), IAPDirector::STORE_ITEM_COINPACKS[i]);
    EXPECT_EQ(pack.coinValue(), packs[i].first);
    EXPECT_EQ(pack.priceText()->text(), packs[i].second);
  }
  EXPECT_FALSE(shop->coinsDisplay()->button()) << "the shop's own coins take no touch";
  // The tap must change nothing: the two open panels are still level select and the one shop.
  tap(*shop->coinsDisplay());
  EXPECT_EQ(openPanels().size(), 2u);
  EXPECT_FALSE(shop->watchAdButton()->isAdAvailable());
  EXPECT_EQ(shop->watchAdButton()->footerText()->text(), WatchAdForCoinsButton::FOOTER_UNAVAILABLE);
}

TEST_F(Shop, APackPressLocksTheShopUntilTheOutcomeWhichDecidesWhatFollows) {
  struct Case {
    const char* what;
    const char* type;
    std::any data;
    bool closes;
    bool error;
  };
  const std::string pack = IAPDirector::STORE_ITEM_COINPACK_02;
  // Only a confirmation closes the shop. A failure opens the error popup when its data yields no
  // item id, either because the outcome is empty or because the data is no outcome at all; a
  // failure naming the pack and a cancellation just unlock.
  const std::vector<Case> cases = {
      {"confirmed", IAPDirector::BUY_ITEM_CONFIRMED, IAPDirector::Outcome{pack, {}}, true, false},
      {"failed naming the pack", IAPDirector::BUY_ITEM_FAILED, IAPDirector::Outcome{pack, "x"}, false, false},
      {"failed naming nothing", IAPDirector::BUY_ITEM_FAILED, IAPDirector::Outcome{}, false, true},
      {"failed with data of another kind", IAPDirector::BUY_ITEM_FAILED, std::string("oops"), false, true},
      {"cancelled", IAPDirector::BUY_ITEM_CANCELED, IAPDirector::Outcome{pack, {}}, false, false},
  };
  for (const auto& c : cases) {
    // The weak pointer leaves the game as the shop's owner, so expired() tells whether it was
    // closed and released.
    const std::weak_ptr<GetCoinsPopup> shop = openShop();
    ids.clear();
    tap(*shop.lock()->buyCoinsButtons()[1]);
    EXPECT_EQ(ids, std::vector<std::string>{pack}) << c.what;
    ASSERT_TRUE(locked(*shop.lock())) << c.what;
    // A second pack pressed under the lock must not add to the ids, which still hold just the
    // first request.
    tap(*shop.lock()->buyCoinsButtons()[2]);
    EXPECT_EQ(ids.size(), 1u) << "one request at a time";
    outcome(c.type, c.data);
    EXPECT_EQ(shop.expired(), c.closes) << c.what;
    if (!c.closes) {
      EXPECT_FALSE(locked(*shop.lock())) << c.what;
    }
    const auto error = top<ErrorPopup>();
    EXPECT_EQ(error != nullptr, c.error) << c.what;
    if (error) {
      EXPECT_EQ(error->message()->text(), GetCoinsPopup::purchaseFailedMessage());
    }
    send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);  // a clean screen for the next case
    // The flow event puts up a new front panel, so the fixture's pointer is taken again rather
    // than left on the former one.
    screen = std::dynamic_pointer_cast<LevelSelectPanel>(game()->gameFlowDirector()->activePanels().front());
  }
  EXPECT_EQ(GetCoinsPopup::purchaseFailedMessage(),
            "An error has occurred during your purchase attempt.\n\nPlease make sure you're logged into your Google "
            "Play account or try again later.");
}

TEST_F(Shop, AStoreSilentForThirtySecondsUnlocksWithTheErrorAndALateConfirmationStillCounts) {
  const std::weak_ptr<GetCoinsPopup> shop = openShop();
  const int coins = player().numCurrency();
  tap(*shop.lock()->buyCoinsButtons()[0]);
  // 29 seconds after the press the lock still holds; 1.5 more make 30.5, past the thirty-second
  // limit.
  runtime->advance(29'000);
  EXPECT_TRUE(locked(*shop.lock()));
  runtime->advance(1'500);
  EXPECT_FALSE(locked(*shop.lock()));
  ASSERT_TRUE(top<ErrorPopup>());
  // The timeout gives up waiting but not the purchase: pack 01's 100 coins are still credited, and
  // level select's widget shows the new total.
  outcome(IAPDirector::BUY_ITEM_CONFIRMED, IAPDirector::Outcome{IAPDirector::STORE_ITEM_COINPACK_01, {}});
  EXPECT_EQ(player().numCurrency(), coins + 100);
  EXPECT_TRUE(shop.expired()) << "the late confirmation closes the shop too";
  EXPECT_EQ(screen->coinsDisplay()->coinsText()->text(), std::to_string(coins + 100));
}

TEST_F(Shop, TheStickerStandsOnOnePackByTheDrawOfEachOpening) {
  // The first opening draws 0.2 and puts the popular sticker on pack index 1, the second draws 0.7
  // and puts the value sticker on index 2. The source must be set before the shop opens.
  test::ScriptedRandom draws{0.2, 0.7};
  GetCoinsPopup::setRandomSource(&draws);
  const auto& textures = *managers().textureManager();
  for (const auto& [name, pack] : std::vector<std::pair<const char*, int>>{{"mostPopularSticker", 1}, {"bestValueSticker", 2}}) {
    const auto shop = openShop();
    EXPECT_EQ(shop->calloutSticker()->texture(), textures.getTextureInAtlas(name));
    EXPECT_FLOAT_EQ(shop->calloutSticker()->y(), shop->buyCoinsButtons()[pack]->y() - 14);
    // The first shop has to be gone before the next opening, so that top() finds the new one.
    shop->disappear();
    runtime->advance(500);
  }
}

TEST_F(Shop, TheCoinsWidgetWritesGroupsAndShrinksPastFourDigitsAndFollowsTheAds) {
  const auto coins = screen->coinsDisplay();
  // Digits decide the size, not characters: 12,500 has five and takes the large-count size, while
  // -1,234 has four and keeps the normal one despite its sign and comma.
  for (const auto& [count, text, size] : std::vector<std::tuple<int, std::string, double>>{
           {12500, "12,500", CoinsDisplay::LARGE_COUNT_SIZE}, {9999, "9,999", CoinsDisplay::COUNT_SIZE},
           {-1234, "-1,234", CoinsDisplay::COUNT_SIZE}}) {
    player().setNumCurrency(count);
    EXPECT_EQ(coins->coinsText()->text(), text);
    EXPECT_EQ(coins->coinsText()->fontSize(), size) << text;
  }
  EXPECT_EQ(coins->currentButtonType(), CoinsDisplay::BUTTON_STANDARD);
  scriptAds();
  screen = openLevelSelect();  // built over the scripted mediator, no ad yet
  const auto asking = screen->coinsDisplay();
  // Changing the flag alone tells the widget nothing; the ready event makes it ask the mediator
  // again.
  ads->optIn = true;
  managers().eventBus()->dispatchEvent(std::make_shared<AdMediatorEvent>(AdMediatorEvent::EVENT_READY));
  EXPECT_EQ(asking->currentButtonType(), CoinsDisplay::BUTTON_GIFT_LARGE) << "level select's is large";
  ads->optIn = false;
  // No ad event is sent this time, so the change of the count is what brings the standard button
  // back.
  player().setNumCurrency(10);
  EXPECT_EQ(asking->currentButtonType(), CoinsDisplay::BUTTON_STANDARD) << "asked again at the count's change";

  tap(*asking);
  runtime->advance(500);
  EXPECT_TRUE(top<GetCoinsPopup>()) << "a touch anywhere on it opens the shop";
}

TEST_F(Shop, TheAdOfferAsksForAnOptInAdAndTheAdFlowCanLiftThePurchaseScrim) {
  // The ads are scripted before the shop opens, so that its button finds an offer from the start.
  scriptAds().optIn = true;
  const auto shop = openShop();
  ASSERT_TRUE(shop->watchAdButton()->isAdAvailable());
  std::vector<std::string> kinds;
  const auto heard = platform::makeListener([&](platform::Event& event) {
    if (const auto* ad = std::any_cast<GameFlowEvent::AdRequest>(&event.data())) kinds.push_back(ad->type);
  });
  managers().eventBus()->addDisplayEventListener(GameFlowEvent::ATTEMPT_TO_PLAY_AD, heard);
  tap(*shop->watchAdButton());
  EXPECT_EQ(kinds, std::vector<std::string>{"OptInAd"});
  EXPECT_FALSE(shop->topScrim()) << "no lock for an ad";
  // This press raises the purchase scrim, and removeTopScrim lifts it with no outcome having
  // arrived.
  tap(*shop->buyCoinsButtons()[3]);
  shop->removeTopScrim();
  EXPECT_FALSE(shop->topScrim());
  // The listener captures the local list by reference, so it must leave the bus before the test
  // returns.
  managers().eventBus()->removeDisplayEventListener(GameFlowEvent::ATTEMPT_TO_PLAY_AD, heard);
}

}  // namespace
}  // namespace pelloria
