/*
 * Runs a Stage on a HeadlessRuntime, with touches, a resize and a back key posted to the runtime
 * and frames stepped by hand, so no window is needed. Listeners on a quad and on the stage count
 * what reaches them, and the counters are compared after the frames have run. A second test drops
 * the stage while its runtime goes on.
 */
#include <gtest/gtest.h>

#include "platform/display/NullRenderBackend.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::platform {
namespace {

TEST(StageOverRuntime, FollowsSizeInputFramesAndDraws) {
  HeadlessRuntime runtime;
  auto stage = Stage::create(runtime);
  EXPECT_EQ(stage->stageWidth(), 480);
  auto quad = Quad::create(100, 100);
  stage->addChild(quad);
  int touches = 0, frames = 0, resizes = 0;
  double passed = 0;
  auto onTouch = makeListener([&](Event&) { ++touches; });
  auto onFrame = makeListener([&](Event& event) {
    ++frames;
    // The tick carries its seconds as a double; any_cast throws on another type, so a changed
    // payload fails here.
    passed += std::any_cast<double>(event.data());
  });
  auto onResize = makeListener([&](Event&) { ++resizes; });
  quad->addEventListener(TouchEvent::TOUCH, onTouch);
  quad->addEventListener(Event::FRAME_TICK, onFrame);
  stage->addEventListener(Event::RESIZE, onResize);
  bool backPrevented = false;
  auto onBack = makeListener([&](Event& event) { event.preventDefault(); backPrevented = true; });
  stage->addEventListener("keyDown", onBack);

  runtime.postTouch(RawTouch{RawTouch::Phase::Began, 10, 10, 0});
  runtime.postTouch(RawTouch{RawTouch::Phase::Ended, 10, 10, 0});
  runtime.postResize(600, 800);
  runtime.postKeyDown(KeyData::BACK);
  runtime.runFrames(3);

  EXPECT_EQ(touches, 2);
  EXPECT_EQ(frames, 3);
  EXPECT_GT(passed, 0.02) << "seconds between frames";
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(stage->stageWidth(), 600);
  EXPECT_TRUE(backPrevented);
  EXPECT_FALSE(runtime.quitRequested()) << "the prevention reached the runtime's back-key default";
  // The count is that of one drawn frame, so three frames with a single quad still give 1.
  EXPECT_EQ(static_cast<NullRenderBackend&>(stage->context()->backend()).quads(), 1);
}

TEST(StageOverRuntime, StageGoneBeforeTheRuntimeIsQuiet) {
  HeadlessRuntime runtime;
  // The stage dies in this statement; the test passes if later input and frames do not crash.
  Stage::create(runtime).reset();
  runtime.postTouch(RawTouch{RawTouch::Phase::Began, 10, 10, 0});
  runtime.runFrames(2);
}

}  // namespace
}  // namespace pelloria::platform
