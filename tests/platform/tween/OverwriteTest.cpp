/*
 * Checks what a new tween does to older tweens of the same object under the overwrite modes None,
 * Auto and All. All stops the others as soon as the new tween is created, while Auto waits until
 * the new one starts and takes only the properties that both move. Where values are checked in
 * mid-run, linear easing makes them plain fractions of the elapsed time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/tween/FakeTweenable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

std::shared_ptr<FakeTweenable> makeTarget() {
  return std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}, {"y", 0}});
}

TEST(Overwrite, ModesDecideWhatANewTweenTakesFromARunningOne) {
  struct Case {
    Overwrite mode;
    float x;  // the newer tween has ended on x = 0 by then
    float y;
    bool olderRuns;
  };
  const Case cases[] = {
      {Overwrite::None, 87.5f, 87.5f, true},  // the older one still writes x
      {Overwrite::Auto, 0, 87.5f, true},      // only x was taken from it
      {Overwrite::All, 0, 50, false},         // stopped outright
  };
  for (const auto& c : cases) {
    TweenEngine engine;
    const auto target = makeTarget();
    const auto older = engine.to(target, 2.0,
                                 {.properties = {{"x", 100}, {"y", 100}},
                                  .ease = Easing::linear,
                                  .overwrite = Overwrite::None});
    engine.advanceTime(1.0);
    engine.to(target, 0.5, {.properties = {{"x", 0}}, .ease = Easing::linear, .overwrite = c.mode});
    engine.advanceTime(0.5);
    // The new tween ends at 1.5 s; this extra step to 1.75 s shows who writes x afterwards. An
    // older tween still running gives 100 * 1.75 / 2 = 87.5, while a stopped one leaves y at the
    // 50 it had reached at 1 s.
    engine.advanceTime(0.25);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_FLOAT_EQ((*target)["x"], c.x);
    EXPECT_FLOAT_EQ((*target)["y"], c.y);
    EXPECT_EQ(older->isActive(), c.olderRuns);
  }
}

TEST(Overwrite, AutoTakesOverOnlyWhenTheNewTweenStarts) {
  TweenEngine engine;
  const auto target = makeTarget();
  int olderCompletes = 0;
  const auto older = engine.to(
      target, 2.0, {.properties = {{"x", 100}}, .ease = Easing::linear, .onComplete = [&] {
                      ++olderCompletes;
                    }});
  engine.to(target, 1.0,
            {.properties = {{"x", -100}},
             .delay = 0.5,
             .ease = Easing::linear,
             .overwrite = Overwrite::Auto});
  engine.advanceTime(0.25);
  EXPECT_FLOAT_EQ((*target)["x"], 12.5f);  // still the older tween's
  EXPECT_TRUE(older->isActive());
  engine.advanceTime(0.25);
  EXPECT_FALSE(older->isActive());  // every property it moved was taken
  engine.advanceTime(3.0);
  EXPECT_EQ((*target)["x"], -100);
  // Losing its last property ends the older tween without completing it, so onComplete stays
  // silent although the clock has passed its 2 s.
  EXPECT_EQ(olderCompletes, 0);
}

TEST(Overwrite, AllStopsWaitingTweensOfThatObjectOnly) {
  TweenEngine engine;
  const auto target = makeTarget();
  const auto other = makeTarget();
  const auto waiting = engine.to(target, 1.0, {.properties = {{"y", 5}}, .delay = 3});
  const auto elsewhere = engine.to(other, 1.0, {.properties = {{"x", 5}}});
  engine.to(target, 1.0, {.properties = {{"x", 5}}, .overwrite = Overwrite::All});
  // Checked before any step: All takes effect on creation, even on a tween still in its delay.
  EXPECT_FALSE(waiting->isActive());
  EXPECT_TRUE(elsewhere->isActive());
  engine.advanceTime(5.0);
  EXPECT_EQ((*target)["y"], 0);
  EXPECT_EQ((*other)["x"], 5);
}

TEST(Overwrite, TheEngineDefaultAppliesWhereATweenNamesNoMode) {
  TweenEngine engine;
  EXPECT_EQ(engine.defaultOverwrite(), Overwrite::All);
  engine.setDefaultOverwrite(Overwrite::Auto);
  const auto target = makeTarget();
  const auto alpha = engine.to(target, 1.0, {.properties = {{"x", 1}}});
  // Under the initial default, All, creating this tween would have stopped the one before it.
  const auto size = engine.to(target, 1.0, {.properties = {{"y", 1}}});
  engine.advanceTime(0.5);
  EXPECT_TRUE(alpha->isActive());  // two properties of one object run side by side
  EXPECT_TRUE(size->isActive());
  engine.to(target, 1.0, {.properties = {{"y", 0}}, .overwrite = Overwrite::All});
  // The mode named on the tween wins over the Auto default, and All stops this one although it
  // moves x and the new tween only y.
  EXPECT_FALSE(alpha->isActive());
  EXPECT_FALSE(size->isActive());
}

}  // namespace
}  // namespace pelloria::platform
