#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/tween/DelayedCall.h"
#include "platform/tween/FakeTweenable.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

std::shared_ptr<FakeTweenable> makeTarget() {
  return std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}});
}

TEST(TweenEngine, KillAllStopsEveryTweenTimelineAndDelayedCall) {
  TweenEngine engine;
  const auto target = makeTarget();
  int callbacks = 0;
  const auto popup = std::make_shared<int>(0);  // what the callbacks keep alive
  const auto counting = [&callbacks, &popup] {
    return [&callbacks, keep = popup] { ++callbacks; };
  };
  const auto tween = engine.to(target, 1.0, {.properties = {{"x", 1}}, .onComplete = counting()});
  const auto timeline =
      engine.timeline({.steps = {{makeTarget(), 1.0, {}}}, .onComplete = counting()});
  const auto call = engine.delayedCall(0.5, counting());
  engine.advanceTime(0.25);
  engine.killAll();
  EXPECT_FALSE(tween->isActive());
  EXPECT_FALSE(timeline->isActive());
  EXPECT_FALSE(call->isActive());
  EXPECT_EQ(popup.use_count(), 1);  // released at once, not a frame later
  const float x = (*target)["x"];
  engine.advanceTime(2.0);
  EXPECT_EQ((*target)["x"], x);
  EXPECT_EQ(callbacks, 0);
}

TEST(TweenEngine, KillPerObjectLeavesOtherObjectsRunning) {
  TweenEngine engine;
  const auto a = makeTarget();
  const auto b = makeTarget();
  engine.to(a, 1.0, {.properties = {{"x", 1}}});
  engine.to(b, 1.0, {.properties = {{"x", 1}}});
  engine.killTweensOf(a.get());
  engine.advanceTime(1.0);
  EXPECT_EQ((*a)["x"], 0);
  EXPECT_EQ((*b)["x"], 1);
}

TEST(TweenEngine, ACallbackThatKillsOtherTweensMidStepStopsThemAtOnce) {
  TweenEngine engine;
  const auto first = makeTarget();
  const auto later = makeTarget();
  int laterCompletes = 0;
  engine.to(first, 0.5,
            {.properties = {{"x", 1}}, .onComplete = [&] { engine.killTweensOf(later.get()); }});
  engine.to(later, 0.5, {.properties = {{"x", 1}}, .onComplete = [&] { ++laterCompletes; }});
  engine.advanceTime(0.5);
  EXPECT_EQ((*later)["x"], 0);
  EXPECT_EQ(laterCompletes, 0);
}

TEST(TweenEngine, ACallbackCanKillEverythingAndStartAfresh) {
  TweenEngine engine;
  const auto old = makeTarget();
  const auto fresh = makeTarget();
  int oldCompletes = 0;
  const auto screenChange = [&] {
    engine.killAll();
    engine.to(fresh, 1.0, {.properties = {{"x", 10}}, .ease = Easing::linear});
  };
  const auto popup = makeTarget();
  engine.to(popup, 0.5, {.onComplete = screenChange});
  engine.to(old, 1.0, {.properties = {{"x", 10}}, .onComplete = [&] { ++oldCompletes; }});
  engine.advanceTime(0.5);
  EXPECT_EQ((*fresh)["x"], 0);  // made during the step: moves from the next one
  engine.advanceTime(0.5);
  EXPECT_FLOAT_EQ((*fresh)["x"], 5);
  engine.advanceTime(1.0);
  EXPECT_EQ((*fresh)["x"], 10);
  EXPECT_EQ(oldCompletes, 0);
}

TEST(TweenEngine, AnInstantTweenMayKillEverythingFromItsOwnCallback) {
  TweenEngine engine;
  const auto target = makeTarget();
  int seen = 0;
  engine.to(target, 0, {.onComplete = [&engine, &seen, captured = std::make_shared<int>(7)] {
              engine.killAll();
              seen = *captured;  // its captures must survive the kill
            }});
  EXPECT_EQ(seen, 7);
}

TEST(TweenEngine, ATweenThatKillsItselfInAnUpdateDoesNotComplete) {
  TweenEngine engine;
  const auto target = makeTarget();
  int completes = 0;
  std::shared_ptr<Tween> tween;
  tween = engine.to(target, 0.5,
                    {.properties = {{"x", 1}},
                     .onUpdate = [&] { tween->kill(); },
                     .onComplete = [&] { ++completes; }});
  engine.advanceTime(1.0);
  EXPECT_EQ(completes, 0);
  tween.reset();  // the callback holds a reference to its own handle
}

// Ended records are made again in place: the new one carries none of the old one's state or
// callbacks, and a handle still held, strong or weak, keeps its record from being taken.
TEST(TweenEngine, ARecycledTweenStartsAfreshAndAHeldOneIsNeverTaken) {
  TweenEngine engine;
  const auto target = makeTarget();
  int firstCompletes = 0;
  int secondCompletes = 0;
  const Tween* first = engine
                           .to(target, 1.0,
                               {.properties = {{"x", 10}}, .onComplete = [&] { ++firstCompletes; }})
                           .get();
  engine.advanceTime(1.0);  // ended and dropped
  auto second = engine.to(target, 1.0,
                          {.properties = {{"x", 0}},
                           .delay = 0.5,
                           .ease = Easing::linear,
                           .onComplete = [&] { ++secondCompletes; }});
  ASSERT_EQ(second.get(), first);  // the ended record's place
  engine.advanceTime(0.5);
  EXPECT_EQ((*target)["x"], 10);  // its own delay, not the old one's elapsed time
  engine.advanceTime(0.5);
  EXPECT_FLOAT_EQ((*target)["x"], 5);  // its start read when it started
  engine.advanceTime(0.5);
  EXPECT_EQ(firstCompletes, 1);
  EXPECT_EQ(secondCompletes, 1);

  const Tween* held = second.get();  // ended, but its handle is kept
  const std::weak_ptr<Tween> weak = second;
  const auto third = engine.to(target, 0.5, {.properties = {{"x", 1}}});
  EXPECT_NE(third.get(), held);
  EXPECT_FALSE(second->isActive());
  second.reset();  // only the weak handle is left
  const auto fourth = engine.to(makeTarget(), 0.5, {.properties = {{"x", 1}}});
  EXPECT_NE(fourth.get(), held);
  EXPECT_TRUE(weak.expired());
}

// The index of tweens by target keeps an emptied entry for the next target: kills and
// overwrites still reach exactly the tweens of the target named.
TEST(TweenEngine, KillsFindTheirTargetAfterItsIndexEntryServedAnother) {
  TweenEngine engine;
  const auto a = makeTarget();
  const auto b = makeTarget();
  engine.to(a, 0.5, {.properties = {{"x", 1}}});
  engine.advanceTime(0.5);  // a's entry emptied
  engine.to(b, 1.0, {.properties = {{"x", 1}}, .ease = Easing::linear});
  engine.killTweensOf(a.get());
  engine.advanceTime(0.5);
  EXPECT_FLOAT_EQ((*b)["x"], 0.5f);
  engine.to(a, 1.0, {.properties = {{"x", 0}}});
  engine.killTweensOf(b.get());
  engine.advanceTime(1.0);
  EXPECT_FLOAT_EQ((*b)["x"], 0.5f);
  EXPECT_EQ((*a)["x"], 0);
}

TEST(TweenEngine, StepsCannotNestAndBadTimesMoveNothing) {
  TweenEngine engine;
  const auto target = makeTarget();
  engine.to(target, 1.0, {.properties = {{"x", 10}}, .ease = Easing::linear, .onUpdate = [&] {
                            engine.advanceTime(0.5);
                          }});
  engine.advanceTime(0.25);
  EXPECT_FLOAT_EQ((*target)["x"], 2.5f);
  for (const double bad : {-1.0, std::nan(""), -std::numeric_limits<double>::infinity()})
    engine.advanceTime(bad);
  EXPECT_FLOAT_EQ((*target)["x"], 2.5f);
}

TEST(TweenEngine, SharedIsOneEngine) { EXPECT_EQ(&TweenEngine::shared(), &TweenEngine::shared()); }

}  // namespace
}  // namespace pelloria::platform
