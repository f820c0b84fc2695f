/*
 * Checks that the tween engine ties callbacks to the lifetime of an owner passed as a weak
 * reference. The first test crosses each way of naming an owner with each kind of callback and
 * steps the engine by hand, once with the owner alive and once with it destroyed. The other two
 * cover an owner released in the middle of a step and a timeline whose only step ends because its
 * target is disposed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/events/OwnerToken.h"
#include "platform/tween/Animation.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/FakeTweenable.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

// What the callbacks reach into besides the target: a board that may die first.
struct Board {
  OwnerToken token;
  int moves = 0;
};

using Owner = std::weak_ptr<const void>;
using Callback = std::function<void()>;
using Target = std::shared_ptr<FakeTweenable>;

const struct {
  const char* name;
  // Both kinds yield a weak reference and so do not keep the board alive; the token is a member of
  // the board and is destroyed with it.
  Owner (*of)(const std::shared_ptr<Board>& board);
} kOwnerKinds[] = {
    {"shared_ptr", [](const std::shared_ptr<Board>& board) { return Owner(board); }},
    {"OwnerToken", [](const std::shared_ptr<Board>& board) { return board->token.weak(); }},
};

// Every kind of callback on the tween clock, scheduled on behalf of `owner`. Each runs by 2 s.
const struct {
  const char* name;
  std::shared_ptr<Animation> (*schedule)(TweenEngine&, const Target&, Owner, Callback);
} kSchedules[] = {
    {"tween onStart",
     [](TweenEngine& engine, const Target& target, Owner owner, Callback call) {
       // The delay puts the start at 0.5 s, after the test's first step of 0.25 s; without it
       // onStart would have run before the owner could die.
       return std::shared_ptr<Animation>(engine.to(
           target, 1.0,
           {.properties = {{"x", 1}}, .delay = 0.5, .owner = owner, .onStart = call}));
     }},
    {"tween onUpdate",
     [](TweenEngine& engine, const Target& target, Owner owner, Callback call) {
       // Repeating without end means this tween cannot be inactive at the end of the test merely
       // because it ran out.
       return std::shared_ptr<Animation>(engine.to(
           target, 1.0, {.properties = {{"x", 1}}, .repeat = -1, .owner = owner, .onUpdate = call}));
     }},
    {"tween onComplete",
     [](TweenEngine& engine, const Target& target, Owner owner, Callback call) {
       return std::shared_ptr<Animation>(
           engine.to(target, 1.0, {.properties = {{"x", 1}}, .owner = owner, .onComplete = call}));
     }},
    {"timeline onComplete",
     [](TweenEngine& engine, const Target& target, Owner owner, Callback call) {
       return std::shared_ptr<Animation>(engine.timeline(
           {.steps = {{target, 1.0, {.properties = {{"x", 1}}}}}, .owner = owner, .onComplete = call}));
     }},
    {"timeline step onComplete",
     [](TweenEngine& engine, const Target& target, Owner owner, Callback call) {
       return std::shared_ptr<Animation>(engine.timeline(
           {.steps = {{target, 1.0, {.properties = {{"x", 1}}, .owner = owner, .onComplete = call}},
                      {target, 1.0, {}}}}));
     }},
    {"delayed call",
     [](TweenEngine& engine, const Target&, Owner owner, Callback call) {
       return std::shared_ptr<Animation>(engine.delayedCall(1.0, call, owner));
     }},
};

// The board lives in its own allocation and the callbacks reach it through a raw pointer, so
// a call after its death is a use after free under the sanitizers.
TEST(CallbackOwner, OnceTheOwnerIsGoneTheCallbackIsSkippedAndItsCapturesReleased) {
  for (const auto& kind : kOwnerKinds) {
    for (const auto& schedule : kSchedules) {
      for (const bool ownerDies : {false, true}) {
        SCOPED_TRACE(testing::Message() << schedule.name << ", owner " << kind.name
                                        << (ownerDies ? " dies" : " lives"));
        TweenEngine engine;
        const auto target = std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}});
        auto board = std::make_shared<Board>();
        Board* raw = board.get();
        int calls = 0;
        const auto captured = std::make_shared<int>(0);
        const auto animation = schedule.schedule(engine, target, kind.of(board),
                                                 [raw, &calls, captured] {
                                                   ++raw->moves;
                                                   ++calls;
                                                 });
        engine.advanceTime(0.25);
        // onUpdate may already have run in the first step, so only calls made from here on count.
        calls = 0;
        if (ownerDies) board.reset();
        // Eight steps of 0.25 s bring the clock to 2.25 s, past the time by which each callback is
        // due.
        for (int i = 0; i < 8; ++i) engine.advanceTime(0.25);
        EXPECT_EQ(calls > 0, !ownerDies);
        // A live owner leaves the endless tween active and its callback still holding captured, so
        // the checks below apply only to a dead one.
        if (!ownerDies) continue;
        EXPECT_FALSE(animation->isActive());
        // The test still holds animation, so a count of one shows that the callback itself was
        // dropped, not merely that the animation was destroyed.
        EXPECT_EQ(captured.use_count(), 1);
      }
    }
  }
}

TEST(CallbackOwner, TheOwnerIsHeldUntilTheLastCallbackOfTheStep) {
  TweenEngine engine;
  const auto target = std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}});
  auto board = std::make_shared<Board>();
  Board* raw = board.get();
  // One step of 0.5 s covers the whole duration, so onUpdate and onComplete run in the same step.
  // Reaching the board through raw in onComplete relies on the engine holding the owner until
  // then.
  engine.to(target, 0.5,
            {.properties = {{"x", 1}},
             .owner = board,
             .onUpdate = [&board] { board.reset(); },  // drops the last outside reference
             .onComplete = [raw] { ++raw->moves; }});
  engine.advanceTime(0.5);
  EXPECT_EQ(board, nullptr);
}

// A tile that keeps its own animation and whose callbacks capture the tile: only ending the
// animation breaks the cycle.
TEST(CallbackOwner, AForeverTimelineWhoseStepsAllEndedLetsGoOfItsCaptures) {
  TweenEngine engine;
  auto target = std::make_shared<FakeTweenable>(FakeTweenable{{"x", 0}});
  const auto captured = std::make_shared<int>(0);
  const auto timeline = engine.timeline(
      {.steps = {{target, 1.0, {.properties = {{"x", 1}}, .repeat = -1, .onUpdate = [captured] {}}}},
       .onComplete = [captured] {}});
  engine.advanceTime(0.5);
  // The step repeats forever, so only the disposed target can end it, and with it the timeline.
  target->disposed = true;
  engine.advanceTime(0.5);
  EXPECT_FALSE(timeline->isActive());
  EXPECT_EQ(captured.use_count(), 1);
}

}  // namespace
}  // namespace pelloria::platform
