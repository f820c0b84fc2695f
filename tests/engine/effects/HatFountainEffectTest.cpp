#include "engine/effects/HatFountainEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/BoardObjectsFixture.h"
#include "platform/display/DisplayCensus.h"

namespace pelloria::test {
namespace {

class HatFountainEffectTest : public BoardObjectsFixture {
 protected:
  void SetUp() override {
    BoardObjectsFixture::SetUp();
    random = ScriptedRandom{0.5};  // straight up, no spin
    fountain = HatFountainEffect::create(services());
    popupLayer->addChild(fountain);
    fountain->initialize();
  }
  void TearDown() override {
    popupLayer->dispose();
    fountain.reset();
    BoardObjectsFixture::TearDown();
  }

  // Updates until hat i has made its first move; returns how many it took.
  int updatesUntilShown(int i, double stepMs) {
    int updates = 0;
    while (!fountain->hat(i)->visible() && updates < 1000) {
      fountain->update(stepMs);
      ++updates;
    }
    return updates;
  }

  std::shared_ptr<platform::Sprite> popupLayer = platform::Sprite::create();
  std::shared_ptr<HatFountainEffect> fountain;
};

TEST_F(HatFountainEffectTest, AHatPeaksAtY92Point6After16UpdatesThenFallsAndFadesBelowTheMiddle) {
  const auto& hat = fountain->hat(0);
  EXPECT_NEAR(hat->width(), HatFountainEffect::HAT_WIDTH, 1e-3);
  fountain->update(1500);  // the delay runs out and the hat makes its first move in the same update
  ASSERT_TRUE(hat->visible());
  for (int i = 1; i < 16; ++i) fountain->update(33);
  EXPECT_NEAR(hat->y(), 92.6, 1e-3);
  EXPECT_NEAR(hat->x(), HatFountainEffect::LAUNCH_X, 1e-3);
  fountain->update(33);
  EXPECT_NEAR(hat->y(), 92.6, 1e-3);  // the top: speed 0 in this update
  fountain->update(33);
  EXPECT_GT(hat->y(), 92.6);
  EXPECT_FLOAT_EQ(hat->alpha(), 1);
  while (hat->y() <= 571.5) fountain->update(33);  // a quarter of the way from the middle to the bottom
  EXPECT_NEAR(hat->alpha(), 1 - (hat->y() - 381) / 381, 1e-3);
  EXPECT_LT(hat->alpha(), 0.5);
}

TEST_F(HatFountainEffectTest, HatsAppearOneAfterAnotherByTheirDelaysWhateverTheStep) {
  // At 30 updates a second the first hat shows 1.5 s after the build and the fifth 4.7 s after.
  EXPECT_EQ(updatesUntilShown(0, 33), 46);   // 1.518 s
  EXPECT_EQ(updatesUntilShown(4, 33), 143 - 46);  // 4.719 s in all
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(fountain->hat(i)->visible()) << i;
}

TEST_F(HatFountainEffectTest, ALongStepOnlyShortensTheDelaysALaunchedHatMovesOneStepPerUpdate) {
  fountain->update(10000);
  for (int i = 0; i < HatFountainEffect::NUM_HATS; ++i) {
    EXPECT_TRUE(fountain->hat(i)->visible()) << i;
    EXPECT_NEAR(fountain->hat(i)->y(), HatFountainEffect::LAUNCH_Y - 16, 1e-3) << i;
  }
  fountain->update(10000);
  EXPECT_NEAR(fountain->hat(0)->y(), HatFountainEffect::LAUNCH_Y - 16 - 15, 1e-3);
}

TEST_F(HatFountainEffectTest, AHatBelowTheBottomIsLaunchedAgainAtOnceWithANewSideSpeed) {
  const auto& hat = fountain->hat(0);
  fountain->update(1500);
  random = ScriptedRandom{0};  // the next launch drifts right at 10 per update, turning 0.2
  int updates = 1;
  float lowest = 0;
  const auto relaunched = [&] { return lowest > HatFountainEffect::BOTTOM_Y && std::fabs(hat->y() - HatFountainEffect::LAUNCH_Y) < 1e-3; };
  while (!relaunched() && updates < 200) {
    lowest = std::max(lowest, hat->y());
    fountain->update(33);
    ++updates;
  }
  ASSERT_LT(updates, 200);
  EXPECT_GT(lowest, HatFountainEffect::BOTTOM_Y);
  EXPECT_FLOAT_EQ(hat->alpha(), 0);
  fountain->update(33);
  EXPECT_NEAR(hat->x(), HatFountainEffect::LAUNCH_X + 10, 1e-3);
  EXPECT_NEAR(hat->rotation(), 0.2, 1e-3);
  EXPECT_GT(hat->alpha(), 0.99f);
}

TEST_F(HatFountainEffectTest, DestroyTakesTheFountainAndItsHatsAway) {
  fountain->update(5000);
  fountain->destroy();
  EXPECT_EQ(popupLayer->numChildren(), 0);
  fountain->update(33);  // the popup's last step after its teardown changes nothing
  if (platform::DisplayCensus::ENABLED) {
    fountain.reset();
    EXPECT_EQ(platform::DisplayCensus::count<HatFountainEffect>(), 0);
  }
}

}  // namespace
}  // namespace pelloria::test
