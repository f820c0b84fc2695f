/*
 * Drives ApplicationMainLoop with made-up clock values and reads from a RecordingGame how many
 * logic steps and renders it asked for. No real time passes: a test calls start() once and then
 * onFrameTick() for each frame.
 */
#include "core/app/ApplicationMainLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "RecordingGame.h"

namespace pelloria {
namespace {

struct Frame {
  double now;
  bool paused = false;
};

struct LoopCase {
  const char* rule;
  double startAt;
  std::vector<Frame> frames;
  // The steps summed over the case's frames, whereas lastAlpha and nextTick describe the state
  // after the last one.
  std::size_t steps;  // in all frames
  double lastAlpha;
  double nextTick;
};

TEST(MainLoop, FixedStepArithmetic) {
  // With a step of 33 ms the rows follow alpha = (now + 33 - nextTick) / 33, where start() puts
  // nextTick one step after the start. Start 100, frame 170: nextTick is 133, 170 reaches 133 +
  // 33, so one step runs, nextTick becomes 166 and alpha is 37/33. At 1033 five steps bring
  // nextTick from 33 to 198, still far behind, so it jumps to 1033.
  const std::vector<LoopCase> cases = {
      {"no step before a whole step is past the next tick", 100, {{116}}, 0, 16.0 / 33, 133},
      {"one step once the clock is a step past the next tick", 100, {{170}}, 1, 37.0 / 33, 166},
      {"a frame exactly one step past the next tick steps", 100, {{166}}, 1, 1, 166},
      {"steady running renders from 1 to under 2", 0, {{50}, {66}, {83}, {100}, {116}}, 2, 50.0 / 33, 99},
      {"at most five steps, the backlog dropped", 0, {{1033}}, 5, 1, 1033},
      {"five steps ending one step behind keep the backlog", 0, {{231}}, 5, 2, 198},
      {"paused: no step and every frame renders 1", 0, {{500, true}, {1000, true}}, 0, 1, 1000},
      {"the first frame after resume counts from the last paused frame", 0, {{500, true}, {510}}, 0, 43.0 / 33, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    ApplicationMainLoop loop{ApplicationMainLoopParameters()};
    testing::RecordingGame game{ParameterDictionary{}};
    loop.start(c.startAt);
    for (const auto& frame : c.frames) {
      frame.paused ? game.pause() : game.resume();
      loop.onFrameTick(frame.now, game);
    }
    EXPECT_EQ(game.steps.size(), c.steps);
    for (double dt : game.steps) EXPECT_EQ(dt, 33);
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_EQ(game.alphas.size(), c.frames.size()) << "every frame renders once";
    EXPECT_DOUBLE_EQ(game.alphas.back(), c.lastAlpha);
    EXPECT_DOUBLE_EQ(loop.nextGameTick(), c.nextTick);
  }
}

TEST(MainLoop, SimpleLoopStepsOncePerFrameEvenWhilePaused) {
  ApplicationMainLoop loop{ApplicationMainLoopParameters(30, 5, true, 16)};
  testing::RecordingGame game{ParameterDictionary{}};
  loop.start(0);
  game.pause();
  loop.onFrameTick(1000, game);
  EXPECT_EQ(game.steps, std::vector<double>{16});
  EXPECT_EQ(game.alphas, std::vector<double>{1});
}

TEST(MainLoopParameters, StepIsTheWholeMillisecondsOfOneTick) {
  EXPECT_EQ(ApplicationMainLoopParameters().skipTime(), 33);
  EXPECT_EQ(ApplicationMainLoopParameters(60).skipTime(), 16);
  // 0 and negative rates give no usable step, and 1001 ticks would make it 1000 / 1001, which is 0
  // whole milliseconds.
  for (int ticks : {0, -30, 1001}) EXPECT_THROW(ApplicationMainLoopParameters{ticks}, std::invalid_argument) << ticks;
}

}  // namespace
}  // namespace pelloria
