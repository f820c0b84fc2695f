#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "PaintingRuntime.h"
#include "game/purchase/IAPDirector.h"
#include "panels/GetCoinsPopup.h"
#include "platform/display/NativeRect.h"
#include "platform/sdk/BillingExtension.h"
#include "platform/sdk/PurchaseDialog.h"
#include "ui/BuyCoinsButton.h"
#include "ui/CoinsDisplay.h"

namespace pelloria {
namespace {

// The whole game in a window-like run (a renderer is there, so the sandbox store asks the
// person), its purchases kept in the test's own folder.
class PurchaseDialogPicture : public e2e::EconomyFixture {
 protected:
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override { return painting; }
  void tapAt(float x, float y) {
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->runFrames(1);
  }

  std::shared_ptr<e2e::PaintingRuntime> painting = std::make_shared<e2e::PaintingRuntime>();
};

// The shop's pack 02 asks the sandbox store, which shows its dialog over the shop: the pack,
// its price, Cancel and Buy. Buy credits the pack once the store has consumed it.
TEST_F(PurchaseDialogPicture, TheStoresDialogOverTheShopBuysPackTwo) {
  start();
  const auto screen = openLevelSelect();
  runtime->advance(400);
  tap(*screen->coinsDisplay());
  runtime->advance(500);
  const auto shop = top<GetCoinsPopup>();
  ASSERT_TRUE(shop);
  const int coins = player().numCurrency();
  tap(*shop->buyCoinsButtons()[1]);
  runtime->advance(300);
  const auto billing = platform::BillingExtension::installed();
  ASSERT_TRUE(billing && billing->dialog()) << "the store asks first";
  ASSERT_TRUE(painting->save("purchase-dialog-over-shop.png"));
  const auto buy = billing->dialog()->buyButton()->globalBounds();
  EXPECT_EQ(painting->pixel(static_cast<int>(buy.x + 4), static_cast<int>(buy.y + 4)), 0x1B6E3Cu);
  EXPECT_EQ(player().numCurrency(), coins);

  tapAt(buy.x + buy.width / 2, buy.y + buy.height / 2);
  runtime->advance(1000);
  EXPECT_FALSE(billing->dialog());
  EXPECT_EQ(player().numCurrency(), coins + 600);
  EXPECT_TRUE(billing->owned().empty()) << "consumed";
  EXPECT_TRUE(player().pendingOrders().empty());
}

}  // namespace
}  // namespace pelloria
