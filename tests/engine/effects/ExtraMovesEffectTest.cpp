/*
 * Follows the extra moves effect as three orbs fly from around the grid's centre to a counter.
 * initialize() takes the target point and two callbacks: one gets the running count as each orb
 * lands, the other asks for the real count at the end. The tests cover the full run, the flight
 * path and two ways of being cut short.
 */
#include "engine/effects/ExtraMovesEffect.h"

#include <vector>

#include "engine/objects/BoardObjectsFixture.h"
#include "platform/display/DisplayCensus.h"

namespace pelloria::test {
namespace {

class ExtraMovesEffectTest : public BoardObjectsFixture {
 protected:
  void SetUp() override {
    BoardObjectsFixture::SetUp();
    effect = ExtraMovesEffect::create(services());
    board->addChild(effect);
    effect->initialize(
        TARGET_X, TARGET_Y, [this](int count) { shown.push_back(count); }, [this] { ++realCountRefreshes; });
  }
  // Disposing the board also disposes an effect still on it; board is null where a test has
  // already released it.
  void TearDown() override {
    if (board) board->dispose();
    effect.reset();
    BoardObjectsFixture::TearDown();
  }

  static constexpr double TARGET_X = 105;
  static constexpr double TARGET_Y = 60;
  std::shared_ptr<platform::Sprite> board = platform::Sprite::create();
  std::shared_ptr<ExtraMovesEffect> effect;
  std::vector<int> shown;
  int realCountRefreshes = 0;
};

TEST_F(ExtraMovesEffectTest, CountsTheOrbsUpAsTheyLandThenShowsTheRealCountAndLeaves) {
  struct Moment {
    double at;
    std::vector<int> shown;
    int orbsFlying;
  };
  // Orbs land at 1.5, 1.7 and 1.9 s; the samples just before the first two landings show that the
  // count does not rise early.
  const Moment moments[] = {{1.49, {}, 3}, {1.5, {1}, 2}, {1.69, {1}, 2}, {1.7, {1, 2}, 1}, {1.9, {1, 2, 3}, 0}};
  double now = 0;
  for (const auto& moment : moments) {
    advance(moment.at - now);
    now = moment.at;
    EXPECT_EQ(shown, moment.shown) << "at " << moment.at;
    EXPECT_EQ(effect->numChildren(), moment.orbsFlying) << "at " << moment.at;
  }
  // The last landing does not end the effect: the real count is asked for later, by 2.4 s, when
  // the effect has left its parent.
  EXPECT_EQ(realCountRefreshes, 0);
  EXPECT_EQ(effect->parent(), board.get());
  advance(2.4 - now);
  EXPECT_EQ(effect->parent(), nullptr);
  EXPECT_TRUE(effect->isDisposed());
  EXPECT_EQ(realCountRefreshes, 1);
  EXPECT_EQ(sounds->count("Success"), 1);
  EXPECT_EQ(sounds->count("TileMerge"), 3);
}

TEST_F(ExtraMovesEffectTest, OrbsStartAroundTheGridCentreEachBelowTheEarlierOnesAndLandOnTheTarget) {
  ASSERT_EQ(effect->numChildren(), 3);
  const double centreX = grid().gridX() + grid().gridWidth() / 2.0;
  const double centreY = grid().gridY() + grid().gridHeight() / 2.0;
  for (int i = 0; i < 3; ++i) {
    auto orb = effect->getChildAt(i);
    EXPECT_NEAR(std::hypot(orb->x() - centreX, orb->y() - centreY), ExtraMovesEffect::START_SPREAD, 1e-3);
    EXPECT_NEAR(orb->width(), ExtraMovesEffect::ORB_SIZE, 1e-3);
  }
  // The third orb leaves at 1.2 s; halfway through its flight a quintic ease-in has covered 1/32.
  auto lastLaunched = effect->getChildAt(0);
  const double startX = lastLaunched->x(), startY = lastLaunched->y();
  // Half of a 0.7 s flight that began at 1.2 s; 0.5 to the fifth power is 1/32.
  advance(1.55);
  EXPECT_NEAR(lastLaunched->x(), startX + (TARGET_X - startX) / 32, 1e-2);
  EXPECT_NEAR(lastLaunched->y(), startY + (TARGET_Y - startY) / 32, 1e-2);
  // Stops at 1.8999 s, just short of the landing at 1.9 s that takes the orb off the effect.
  advance(0.3499);
  EXPECT_NEAR(lastLaunched->x(), TARGET_X, 1);
}

// The board is torn down (the player quits) while orbs are still flying.
TEST_F(ExtraMovesEffectTest, TornDownEarlyItLeavesNoOrbAndNoSoundAndRefreshesTheCounterOnce) {
  advance(1.6);
  const auto playedBefore = sounds->played.size();
  board->dispose();
  // Disposal itself asks for the real count; otherwise the counter would be left at the interim 1.
  EXPECT_EQ(realCountRefreshes, 1);
  EXPECT_EQ(effect->numChildren(), 0);
  advance(3);
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_EQ(realCountRefreshes, 1);
  EXPECT_EQ(sounds->played.size(), playedBefore);
  if (platform::DisplayCensus::ENABLED) {
    // The fixture's own references have to go first, or the effect would still be counted.
    board.reset();
    effect.reset();
    EXPECT_EQ(platform::DisplayCensus::count<ExtraMovesEffect>(), 0);
  }
}

TEST_F(ExtraMovesEffectTest, ReleasedWithoutParentAfterItsOwnerIsGoneNothingFires) {
  // While the effect is on the board, the parent's reference would keep it alive past the reset
  // below.
  board->removeChildren();
  effect.reset();  // the last reference: the pending removal and the flights are dropped uncalled
  advance(3);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(sounds->count("TileMerge"), 0);
}

}  // namespace
}  // namespace pelloria::test
