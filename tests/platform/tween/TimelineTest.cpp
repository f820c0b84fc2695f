/*
 * Runs timelines, sets of tween steps played in sequence or at given offsets, against a real
 * engine whose time moves when a test calls advanceTime. The callbacks append words to one list
 * held by the fixture, so a test can check which of them ran and in what order. The target's
 * values, read between advances, show how far each step has come. Beyond plain playback, the cases
 * stop a timeline from outside, from one of its own callbacks and through the loss of its owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/FakeTweenable.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

class TimelineTest : public ::testing::Test {
 protected:
  // The callback holds the fixture by pointer and its word by value, so it may outlive the string
  // passed in but not the fixture.
  std::function<void()> note(std::string what) {
    return [this, what] { events.push_back(what); };
  }

  TweenEngine engine;
  std::shared_ptr<FakeTweenable> target =
      std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}, {"y", 0}});
  std::vector<std::string> events;
};

TEST_F(TimelineTest, ASequenceRunsItsStepsInOrderThenCallsItsEnd) {
  // One object in both steps: under the default overwrite the second must not stop the first.
  engine.timeline({.steps = {{target,
                              1.0,
                              {.properties = {{"x", 10}},
                               .ease = Easing::linear,
                               .onComplete = note("first done")}},
                             {target,
                              1.0,
                              {.properties = {{"y", 10}},
                               .ease = Easing::linear,
                               .onStart = note("second starts")}}},
                   .onComplete = note("end")});
  // Fifteen advances of 0.1 reach 1.5: x has had its full second, and y is halfway through the
  // next one, at 5.
  for (int i = 0; i < 15; ++i) engine.advanceTime(0.1);
  EXPECT_EQ((*target)["x"], 10);
  EXPECT_FLOAT_EQ((*target)["y"], 5);
  EXPECT_EQ(events, (std::vector<std::string>{"first done", "second starts"}));
  for (int i = 0; i < 10; ++i) engine.advanceTime(0.1);
  EXPECT_EQ((*target)["y"], 10);
  EXPECT_EQ(events, (std::vector<std::string>{"first done", "second starts", "end"}));
}

TEST_F(TimelineTest, StepsAtGivenOffsetsRunSideBySideAfterTheDelay) {
  // The trailing 0.5 is the second step's offset from the end of the delay. With the delay of 1, x
  // moves from 1.0 to 2.0 and y from 1.5 to 2.5, so at 1.75 x stands at 7.5 and y at 2.5.
  const auto timeline = engine.timeline(
      {.steps = {{target, 1.0, {.properties = {{"x", 10}}, .ease = Easing::linear}},
                 {target, 1.0, {.properties = {{"y", 10}}, .ease = Easing::linear}, 0.5}},
       .delay = 1.0,
       .onComplete = note("end")});
  engine.advanceTime(1.0);
  EXPECT_EQ((*target)["x"], 0);
  engine.advanceTime(0.75);
  EXPECT_FLOAT_EQ((*target)["x"], 7.5f);
  EXPECT_FLOAT_EQ((*target)["y"], 2.5f);
  engine.advanceTime(0.5);
  // At 2.25 the first step is over but y has a quarter second left, so the last step to finish
  // decides when the timeline ends.
  EXPECT_TRUE(timeline->isActive());
  engine.advanceTime(0.25);
  EXPECT_FALSE(timeline->isActive());
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(TimelineTest, KillingTheTargetsTweensStopsItsStepsButTheTimelineEndsOnTime) {
  engine.timeline(
      {.steps = {{target, 1.0, {.properties = {{"x", 10}}}}}, .onComplete = note("end")});
  engine.advanceTime(0.5);
  // Read rather than computed, since the step uses the default ease.
  const float x = (*target)["x"];
  engine.killTweensOf(target.get());
  engine.advanceTime(0.5);
  EXPECT_EQ((*target)["x"], x);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(TimelineTest, AKilledTimelineOrOneWhoseOwnerIsGoneNeverCallsBack) {
  auto owner = std::make_shared<int>(0);
  const auto killed = engine.timeline(
      {.steps = {{target, 1.0, {.properties = {{"x", 10}}}}}, .onComplete = note("killed")});
  // Overwrite::None keeps this step from stopping the first timeline's tween on the same target,
  // so both are running when one is killed and the other loses its owner.
  engine.timeline(
      {.steps = {{target, 1.0, {.properties = {{"y", 10}}, .overwrite = Overwrite::None}}},
       .owner = owner,
       .onComplete = note("orphan")});
  engine.advanceTime(0.5);
  killed->kill();
  owner.reset();
  const auto values = target->values;
  engine.advanceTime(1.0);
  EXPECT_EQ(target->values, values);
  EXPECT_TRUE(events.empty());
}

TEST_F(TimelineTest, AStepThatKillsEverythingAtTheEndStopsTheTimelinesEndCall) {
  // The step completes at the same moment the timeline would end. Its callback comes first, so the
  // kill has to be noticed within that same advance.
  engine.timeline(
      {.steps = {{target,
                  1.0,
                  {.properties = {{"x", 10}}, .onComplete = [this] { engine.killAll(); }}}},
       .onComplete = note("end")});
  engine.advanceTime(1.0);
  EXPECT_EQ((*target)["x"], 10);
  EXPECT_TRUE(events.empty());
}

TEST_F(TimelineTest, AnEmptyTimelineEndsAfterItsDelay) {
  engine.timeline({.delay = 0.3, .onComplete = note("end")});
  engine.advanceTime(0.2);
  EXPECT_TRUE(events.empty());
  engine.advanceTime(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

}  // namespace
}  // namespace pelloria::platform
