/*
 * Checks the counter of Mini Mama matches still to make, on the board fixture's stepped tween
 * clock. The matches made go into dataManager, the counter works out what is left of the level's
 * goal, and the tests read its text, scale, alpha and position at chosen moments. The matches made
 * must be set before initialize() or updateLabel(), which bring the label up to date.
 */
#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "core/ui/QorTextField.h"
#include "engine/ui/FUEMiniMamaUI.h"

namespace pelloria::test {
namespace {

class FUEMiniMamaUITest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The goal is 5. Calling initialize() is left to the tests, so that one can first set the
    // matches already made.
    build(plainLevel({"oooooo"}, "<GoalCriteria><_nMamaMatches>5</_nMamaMatches></GoalCriteria>"));
    counter = FUEMiniMamaUI::create(services());
    parent->addChild(counter);
  }
  float numberScale() const { return counter->goalValueText()->scaleX(); }

  std::shared_ptr<platform::Sprite> parent = platform::Sprite::create();
  std::shared_ptr<FUEMiniMamaUI> counter;
};

TEST_F(FUEMiniMamaUITest, ItSlidesInWithTheCountLeftAndTheWordBesideIt) {
  dataManager->setMamaMatchesMade(1);  // the one Mini Mama of the first half
  counter->initialize();
  EXPECT_EQ(counter->goalValueText()->text(), "4");
  EXPECT_FLOAT_EQ(counter->scaleX(), 0.9f);
  EXPECT_FLOAT_EQ(numberScale(), 2) << "the first value pops too";
  EXPECT_FLOAT_EQ(counter->alpha(), 0);
  EXPECT_FLOAT_EQ(counter->x(), 140);
  EXPECT_FLOAT_EQ(counter->y(), 102);
  // Positions count from the middle of the background, child 0: 0.26 of its width in from the left
  // edge is -0.24 of the width.
  const float backWidth = counter->getChildAt(0)->width();
  const float backHeight = counter->getChildAt(0)->height();
  EXPECT_NEAR(counter->goalValueText()->x(), -backWidth / 2 + 0.26 * backWidth, 1e-3);
  EXPECT_NEAR(counter->goalValueText()->y(), -backHeight / 2 + 0.49 * backHeight, 1e-3);
  EXPECT_FLOAT_EQ(counter->leftText()->x(), counter->goalValueText()->x()) << "the number ends where the word begins";
  EXPECT_FLOAT_EQ(counter->leftText()->y(), counter->goalValueText()->y() - 7);
  EXPECT_EQ(counter->leftText()->text(), " left");
  advance(0.4);
  EXPECT_FLOAT_EQ(counter->x(), 140) << "waits 0.4 s";
  advance(0.6);
  EXPECT_FLOAT_EQ(counter->alpha(), 1);
  EXPECT_FLOAT_EQ(counter->x(), 246);
  advance(1.4);
  EXPECT_FLOAT_EQ(numberScale(), 1);
}

TEST_F(FUEMiniMamaUITest, TheNumberPopsOnlyWhenTheCountChangesAndNeverGoesBelowZero) {
  dataManager->setMamaMatchesMade(1);
  counter->initialize();
  advance(2.4);
  counter->updateLabel();  // a match pass without a new Mama match
  EXPECT_FLOAT_EQ(numberScale(), 1);
  // With a goal of 5 the rows leave 3, 0 and -2. The last shows as 0, which is already there, so
  // nothing pops; it relies on following the row for 5.
  const struct Case {
    int made;
    const char* shown;
    bool pops;
  } cases[] = {{2, "3", true}, {5, "0", true}, {7, "0", false}};
  for (const auto& c : cases) {
    dataManager->setMamaMatchesMade(c.made);
    counter->updateLabel();
    EXPECT_EQ(counter->goalValueText()->text(), c.shown) << c.made;
    EXPECT_EQ(numberScale() > 1, c.pops) << c.made;
    advance(2.4);
  }
}

TEST_F(FUEMiniMamaUITest, HideFadesItOutAndLeavesItsParent) {
  counter->initialize();
  const std::weak_ptr<FUEMiniMamaUI> watched = counter;
  counter->hide();
  // Drops the fixture's own reference, so that it isn't the test that keeps the counter alive
  // through the fade.
  counter.reset();
  advance(0.29);
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(parent->numChildren(), 1);
  advance(0.02);
  EXPECT_EQ(parent->numChildren(), 0);
  EXPECT_TRUE(watched.expired());
  advance(3);  // the slide and the pop it cut short never reach it
}

}  // namespace
}  // namespace pelloria::test
