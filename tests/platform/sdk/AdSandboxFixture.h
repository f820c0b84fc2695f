#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/NativeOverlay.h"
#include "platform/display/Stage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/MediabrixSdk.h"
#include "platform/sdk/SupersonicSdk.h"

namespace pelloria::platform::test {

// Both simulated networks on a headless runtime of 100 frames a second (10 ms apart, so
// script times fall on frames) and its stage's overlay; both are reset after each test.
class AdSandboxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessRuntime::Options options;
    options.framesPerSecond = 100;
    runtime = std::make_shared<HeadlessRuntime>(options);
    stage = Stage::create(*runtime);
    const auto overlay = std::static_pointer_cast<NativeContainer>(stage->nativeOverlay().shared_from_this());
    MediabrixSdk::device().reset();
    SupersonicSdk::device().reset();
    MediabrixSdk::device().attach(runtime, overlay);
    SupersonicSdk::device().attach(runtime, overlay);
  }
  void TearDown() override {
    MediabrixSdk::device().reset();
    SupersonicSdk::device().reset();
  }
  int overlayChildren() { return stage->nativeOverlay().numChildren(); }

  std::shared_ptr<HeadlessRuntime> runtime;
  std::shared_ptr<Stage> stage;
};

}  // namespace pelloria::platform::test
