/*
 * Checks single tweens: their timing, easing, repeats, callbacks and the ways they can end early.
 * Most tests create a tween on the fixture's engine, move time by hand and compare the target's
 * properties with values worked out from the ease. Callback counters show that starting, updating
 * and completing happen as often as they should, and that a killed or abandoned tween does not
 * report completion. Tests that need a fresh clock or a target they can destroy build their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/tween/FakeTweenable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

struct Counts {
  int starts = 0;
  int updates = 0;
  int completes = 0;
};

// Overwrites the three callbacks in its own copy of the vars. They hold a reference to the
// counters, which must therefore outlive any step that can still call them.
TweenVars counted(TweenVars vars, Counts& counts) {
  vars.onStart = [&counts] { ++counts.starts; };
  vars.onUpdate = [&counts] { ++counts.updates; };
  vars.onComplete = [&counts] { ++counts.completes; };
  return vars;
}

class TweenTest : public ::testing::Test {
 protected:
  void step(int times, double seconds) {
    for (int i = 0; i < times; ++i) engine.advanceTime(seconds);
  }

  TweenEngine engine;
  std::shared_ptr<FakeTweenable> target =
      std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}, {"y", 0}});
  Counts counts;
};

TEST_F(TweenTest, SteppedTimeEndsExactlyOnTheEndValueAndCompletesOnce) {
  const auto tween = engine.to(target, 1.0, counted({.properties = {{"x", 0.7}}}, counts));
  step(9, 0.1);
  EXPECT_LT((*target)["x"], 0.7f);
  EXPECT_EQ(counts.completes, 0);
  // Ten additions of 0.1 give 0.9999999999999999 in doubles, not 1, yet this step must finish the
  // tween and land on the end value itself, hence the exact comparison.
  step(1, 0.1);
  EXPECT_EQ((*target)["x"], 0.7f);
  EXPECT_EQ(counts.completes, 1);
  EXPECT_FALSE(tween->isActive());

  // The target counts writes, which also reveals an ended tween that keeps writing the same value.
  const int writes = target->writes;
  step(3, 0.1);
  EXPECT_EQ(target->writes, writes);
  EXPECT_EQ(counts.starts, 1);
  EXPECT_EQ(counts.updates, 10);
  EXPECT_EQ(counts.completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticOut) {
  engine.to(target, 1.0, {.properties = {{"x", 100}}});
  step(1, 0.5);
  // Quadratic out at half time is 1 - (1 - 0.5)^2 = 0.75, so 75 of 100.
  EXPECT_FLOAT_EQ((*target)["x"], 75);
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItStarts) {
  engine.to(target, 1.0,
            counted({.properties = {{"x", 100}}, .delay = 0.5, .ease = Easing::linear}, counts));
  step(4, 0.1);
  EXPECT_EQ((*target)["x"], 0);
  EXPECT_EQ(counts.starts, 0);
  target->values["x"] = 60;  // moved by someone else while the tween waits
  step(1, 0.1);
  EXPECT_EQ(counts.starts, 1);
  // Half the duration after the start, counted from the 60 found then: 60 + (100 - 60) * 0.5 = 80.
  // A start value read at creation would give 50.
  step(5, 0.1);
  EXPECT_FLOAT_EQ((*target)["x"], 80);
}

TEST_F(TweenTest, RepeatAndYoyo) {
  // The repeat field counts the runs after the first, and -1 repeats without end. With yoyo each
  // odd run, counting from 0, goes backward: at 1.25 a quarter of run 1 has passed, so x is 10 -
  // 2.5 = 7.5. A tween that ends on a backward run rests at its start value, as repeat 1 with yoyo
  // does at 2.0.
  struct Case {
    int repeat;
    bool yoyo;
    double at;
    float x;
    bool done;
  };
  const Case cases[] = {
      {0, false, 0.25, 2.5f, false},   {1, false, 1.25, 2.5f, false},
      {1, false, 2.0, 10, true},       {1, true, 1.25, 7.5f, false},
      {1, true, 2.0, 0, true},         {2, true, 2.5, 5, false},
      {2, true, 3.0, 10, true},        {-1, false, 100.25, 2.5f, false},
      {-1, true, 101.25, 7.5f, false},
  };
  for (const auto& c : cases) {
    TweenEngine clock;
    const auto subject = std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}});
    int completes = 0;
    const auto tween = clock.to(subject, 1.0,
                                {.properties = {{"x", 10}},
                                 .ease = Easing::linear,
                                 .repeat = c.repeat,
                                 .yoyo = c.yoyo,
                                 .onComplete = [&completes] { ++completes; }});
    // One advance covers the whole time, so finished runs have to be skipped within a single step,
    // even a hundred of them.
    clock.advanceTime(c.at);
    SCOPED_TRACE(testing::Message()
                 << "repeat " << c.repeat << " yoyo " << c.yoyo << " at " << c.at);
    EXPECT_FLOAT_EQ((*subject)["x"], c.x);
    EXPECT_EQ(completes, c.done ? 1 : 0);
    EXPECT_EQ(tween->isActive(), !c.done);
  }
}

TEST_F(TweenTest, FromToSetsTheStartAtOnceEvenWhenDelayed) {
  engine.fromTo(target, 1.0, {{"x", 20}},
                {.properties = {{"x", 40}}, .delay = 1, .ease = Easing::linear});
  EXPECT_EQ((*target)["x"], 20);
  // Disturbs the target during the delay. The tween must still run from the given 20, which makes
  // 30 halfway to 40; starting from this 0 would make 20.
  target->values["x"] = 0;
  step(1, 1.5);
  EXPECT_FLOAT_EQ((*target)["x"], 30);
}

TEST_F(TweenTest, ZeroDurationEndsBeforeTheCallReturns) {
  const auto tween = engine.to(target, 0, counted({.properties = {{"x", 5}}}, counts));
  EXPECT_EQ((*target)["x"], 5);
  EXPECT_EQ(counts.completes, 1);
  EXPECT_FALSE(tween->isActive());
  // Later steps must not complete it a second time.
  step(2, 0.1);
  EXPECT_EQ(counts.completes, 1);
}

TEST_F(TweenTest, PropertiesTheTargetLacksAreSkipped) {
  engine.to(target, 1.0, counted({.properties = {{"missing", 1}, {"x", 1}}}, counts));
  step(1, 1.0);
  EXPECT_EQ((*target)["x"], 1);
  EXPECT_EQ(target->values.count("missing"), 0u);
  EXPECT_EQ(counts.completes, 1);
}

TEST_F(TweenTest, KillStopsWithoutCompleting) {
  const auto tween = engine.to(target, 1.0, counted({.properties = {{"x", 1}}}, counts));
  step(1, 0.5);
  tween->kill();
  const float x = (*target)["x"];
  step(2, 0.5);
  EXPECT_EQ((*target)["x"], x);
  EXPECT_EQ(counts.completes, 0);
}

TEST(TweenTarget, ADestroyedOrDisposedTargetEndsItsTweensSilently) {
  // The lambdas capture nothing, so they convert to plain function pointers. Resetting drops the
  // test's own handle, and the target can only die there if the engine does not keep it alive.
  const struct {
    const char* name;
    void (*end)(std::shared_ptr<FakeTweenable>& target);
  } cases[] = {
      {"destroyed", [](std::shared_ptr<FakeTweenable>& target) { target.reset(); }},
      {"disposed", [](std::shared_ptr<FakeTweenable>& target) { target->disposed = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEngine engine;
    auto target = std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}, {"y", 0}});
    Counts running;
    Counts waiting;
    // Repeats without end, so it can become inactive here only because its target is gone.
    const auto looping =
        engine.to(target, 1.0, counted({.properties = {{"x", 1}}, .repeat = -1}, running));
    // Overwrite::None lets it share the target with the looping tween. It is still in its delay
    // when the target ends.
    const auto delayed = engine.to(
        target, 1.0,
        counted({.properties = {{"y", 1}}, .delay = 2, .overwrite = Overwrite::None}, waiting));
    engine.advanceTime(0.5);
    c.end(target);
    // Brings the time to 3.5, well past the delay of 2, so the waiting tween would have started by
    // now.
    for (int i = 0; i < 6; ++i) engine.advanceTime(0.5);
    EXPECT_EQ(running.updates, 1);
    EXPECT_EQ(running.completes, 0);
    EXPECT_EQ(waiting.starts, 0);
    EXPECT_FALSE(looping->isActive());
    EXPECT_FALSE(delayed->isActive());
  }
}

TEST_F(TweenTest, NoTargetGivesAHandleThatNeverRuns) {
  // The caller still gets a handle it can query, so code that starts tweens needs no null check on
  // the result.
  const auto tween = engine.to(nullptr, 1.0, counted({.properties = {{"x", 1}}}, counts));
  step(2, 1.0);
  EXPECT_FALSE(tween->isActive());
  EXPECT_EQ(counts.starts + counts.updates + counts.completes, 0);
}

}  // namespace
}  // namespace pelloria::platform
