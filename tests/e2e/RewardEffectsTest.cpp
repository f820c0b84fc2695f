/*
 * Runs the coin and heart effects inside the running game and checks what they show, what they
 * play and when they leave the stage. Two tests build an effect by hand and add it to level
 * select's content layer, with a recording sound manager or a scripted random source; the other
 * two dispatch bus events and look for the effects that the panel itself puts there. Virtual time
 * moves through runtime->advance in milliseconds, so counts are read at chosen moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/common/ScriptedRandom.h"
#include "events/GameEvent.h"
#include "game/purchase/IAPDirector.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Sprite.h"
#include "support/RecordingSoundManager.h"
#include "ui/BoughtCoinsEffect.h"
#include "ui/BoughtLivesEffect.h"

namespace pelloria {
namespace {

// The effects on level select's content layer of the running game, timed by its tween clock.
class RewardEffects : public e2e::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    start();
    screen = openLevelSelect();
    ASSERT_TRUE(screen);
  }
  const std::shared_ptr<platform::Sprite>& content() const { return screen->layers()[1]; }
  // Looks at the layer's direct children in child order, so index 0 is the lowest one of the asked
  // type.
  template <class Effect>
  std::vector<std::shared_ptr<Effect>> shown() const {
    std::vector<std::shared_ptr<Effect>> effects;
    for (int i = 0; i < content()->numChildren(); ++i)
      if (auto effect = std::dynamic_pointer_cast<Effect>(content()->getChildAt(i))) effects.push_back(effect);
    return effects;
  }
  // Puts the outcome straight on the bus, with no purchase in the store behind it; a null id makes
  // a confirmation that names no item.
  void confirm(std::optional<std::string> id) {
    managers().eventBus()->dispatchDisplayEventWith(IAPDirector::BUY_ITEM_CONFIRMED, IAPDirector::Outcome{id, {}});
  }

  std::shared_ptr<LevelSelectPanel> screen;
  std::shared_ptr<test::RecordingSoundManager> sounds = std::make_shared<test::RecordingSoundManager>();
  test::ScriptedRandom random{0.5};
};

TEST_F(RewardEffects, CoinsFlyByRewardAndOnlyEveryFewthLandingSounds) {
  struct Case {
    int reward;
    int coins;
    int drops;
    std::vector<std::string> start;
  };
  // With 10 coins each landing sounds, with 120 every second one (120 / 60), with 320 every fifth
  // (320 / 64). Rewards 4 and 9 fly alike and differ in their starting sounds.
  const std::vector<Case> cases = {
      {0, 10, 10, {"CoinsSpill"}},
      {3, 120, 60, {"CoinsSpill", "Success"}},
      {4, 320, 64, {"CoinsSpill", "levelCompleteAppear", "PowerupAdjacentOrBombComboSingle"}},
      {9, 320, 64, {"CoinsSpill"}},
  };
  for (const auto& c : cases) {
    // The recorder is shared by the cases, so the previous case's sounds must go before this one's
    // start is read.
    sounds->played.clear();
    const auto effect = BoughtCoinsEffect::create();
    effect->initialize(*managers().textureManager(), sounds, c.reward, 50, 32, random);
    content()->addChild(effect);
    EXPECT_EQ(effect->coinsInFlight(), c.coins) << c.reward;
    EXPECT_FALSE(effect->touchable());
    std::vector<std::string> start;
    for (const auto& sound : sounds->played) start.push_back(sound.id);
    EXPECT_EQ(start, c.start) << c.reward;
    if (c.reward == 4) {
      EXPECT_EQ(sounds->played.back().volume, 2) << "the combo's volume";
    }
    // The lifetime is in seconds and the clock in milliseconds: the first stop is 100 ms before
    // the end, the second 100 ms after it.
    const double lifetime = effect->lifetime();
    runtime->advance(lifetime * 1000 - 100);
    EXPECT_EQ(effect->coinsInFlight(), 0) << c.reward;
    EXPECT_EQ(sounds->count("CoinDrop"), c.drops) << c.reward;
    EXPECT_TRUE(effect->parent()) << "still there a moment before its end";
    runtime->advance(200);
    EXPECT_FALSE(effect->parent()) << c.reward;
  }
}

TEST_F(RewardEffects, HeartsRiseSilentlyAndAreGoneAfterSixSeconds) {
  const auto effect = BoughtLivesEffect::create();
  effect->initialize(*managers().textureManager(), random);
  content()->addChild(effect);
  EXPECT_EQ(effect->heartsShown(), BoughtLivesEffect::NUM_HEARTS);
  EXPECT_FALSE(effect->touchable());
  // The hearts are gone before their container is: 5300 ms finds it empty but attached, and 800
  // more make 6100, just past six seconds.
  runtime->advance(5300);
  EXPECT_EQ(effect->heartsShown(), 0);
  EXPECT_TRUE(effect->parent());
  runtime->advance(800);
  EXPECT_FALSE(effect->parent());
}

TEST_F(RewardEffects, LevelSelectPlaysTheEffectOfEachRewardAndNoneForAStrangePack) {
  confirm(IAPDirector::STORE_ITEM_COINPACK_02);
  confirm(std::string("pelloria.storeitem.coinpack_05"));
  confirm(std::nullopt);
  managers().eventBus()->dispatchDisplayEventWith(GameEvent::PLAYER_JUST_EARNED_CURRENCY_FROM_OPT_IN_AD);
  managers().eventBus()->dispatchDisplayEventWith(GameEvent::PLAYER_JUST_REFILLED_LIVES);
  // Five events leave two coin effects, pack 02's and then the ad's; the unknown pack and the
  // missing id add none.
  const auto coins = shown<BoughtCoinsEffect>();
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(coins[0]->coinsInFlight(), 60);
  EXPECT_EQ(coins[1]->coinsInFlight(), 10);
  EXPECT_EQ(shown<BoughtLivesEffect>().size(), 1u);
}

TEST_F(RewardEffects, LeavingLevelSelectMidEffectEndsItWithNothingLeft) {
  confirm(IAPDirector::STORE_ITEM_COINPACK_04);
  managers().eventBus()->dispatchDisplayEventWith(GameEvent::PLAYER_JUST_REFILLED_LIVES);
  runtime->advance(1000);
  // Held weakly, so that the test itself does not keep the effect alive and expiry proves it was
  // released.
  const std::weak_ptr<BoughtCoinsEffect> coins = shown<BoughtCoinsEffect>().front();
  send(GameFlowEvent::OPEN_INTRO_PANEL);
  // The fixture's own pointer would keep the closed panel, and the layers under it, alive.
  screen.reset();
  runtime->advance(7000);
  EXPECT_TRUE(coins.expired());
  EXPECT_EQ(platform::DisplayCensus::count<BoughtCoinsEffect>(), 0);
  EXPECT_EQ(platform::DisplayCensus::count<BoughtLivesEffect>(), 0);
}

}  // namespace
}  // namespace pelloria
