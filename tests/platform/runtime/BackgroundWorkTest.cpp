#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/OwnerToken.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/runtime/SdlRuntime.h"
#include "platform/runtime/WorkerPool.h"

namespace pelloria::platform {
namespace {

using Log = std::vector<std::string>;
using namespace std::chrono_literals;

// Logs each frame's start and the runtime events that mark its phases.
class FrameLog {
 public:
  explicit FrameLog(HeadlessRuntime& runtime) : _runtime(runtime) {
    for (const char* type : {Event::FRAME_TICK, IRuntime::TOUCH}) runtime.events().addEventListener(type, _listener);
  }
  void add(std::string entry) { lines.push_back(std::to_string(_runtime.frameCount()) + ":" + std::move(entry)); }

  Log lines;

 private:
  HeadlessRuntime& _runtime;
  Listener _listener = makeListener([this](Event& event) { add(event.type()); });
};

TEST(BackgroundWork, RunsOffTheMainThreadAndReportsAfterTheNextFramesInput) {
  HeadlessRuntime runtime;
  FrameLog log(runtime);
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workThread, reportThread;
  runtime.runInBackground([&] { workThread = std::this_thread::get_id(); },
                          [&] {
                            reportThread = std::this_thread::get_id();
                            log.add("done");
                          });
  runtime.postTouch({});
  EXPECT_TRUE(log.lines.empty());  // never at once
  runtime.runFrames(1);
  EXPECT_EQ(log.lines, (Log{"1:touch", "1:done", "1:frameTick"}));
  EXPECT_NE(workThread, mainThread);
  EXPECT_EQ(reportThread, mainThread);
}

TEST(BackgroundWork, WorkStartedDuringAFrameReportsInALaterOne) {
  HeadlessRuntime runtime;
  FrameLog log(runtime);
  bool started = false;
  auto starter = makeListener([&](Event&) {
    if (std::exchange(started, true)) return;
    runtime.runInBackground([] {}, [&] { log.add("done"); });
  });
  runtime.events().addEventListener(IRuntime::TOUCH, starter);
  runtime.postTouch({});  // starts it in the input phase, before the frame's reports
  runtime.runFrames(2);
  EXPECT_EQ(log.lines, (Log{"1:touch", "1:frameTick", "2:done", "2:frameTick"}));
}

// A script of input, timers and work that finishes out of order; each run logs what it heard.
Log runScript() {
  HeadlessRuntime runtime;
  FrameLog log(runtime);
  for (int i = 0; i < 6; ++i) {
    const auto nap = std::chrono::milliseconds((6 - i) * 3);  // the first started ends last
    runtime.runInBackground([nap] { std::this_thread::sleep_for(nap); }, [&log, i] { log.add("work" + std::to_string(i)); });
    if (i % 2) runtime.postTouch({});
  }
  runtime.setTimeout(20, [&] {
    log.add("timer");
    runtime.runInBackground([] {}, [&] { log.add("late work"); });
  });
  runtime.runFrames(4);
  return log.lines;
}

TEST(BackgroundWork, TwoHeadlessRunsOfOneScriptHearTheSameFrames) {
  const Log first = runScript();
  EXPECT_EQ(first, runScript());
  EXPECT_EQ(first, (Log{"1:touch", "1:touch", "1:touch", "1:work0", "1:work1", "1:work2", "1:work3", "1:work4",
                        "1:work5", "1:frameTick", "2:timer", "2:frameTick", "3:late work", "3:frameTick",
                        "4:frameTick"}));
}

TEST(BackgroundWork, AnOwnersDeathDropsTheReport) {
  for (const bool token : {false, true}) {
    HeadlessRuntime runtime;
    struct Screen {
      OwnerToken token;
      int reports = 0;
    };
    auto screen = std::make_shared<Screen>();
    auto captured = std::make_shared<int>();
    const std::weak_ptr<const void> owner = token ? screen->token.weak() : std::weak_ptr<const void>(screen);
    runtime.runInBackground([] {}, [raw = screen.get(), captured] { ++raw->reports; }, owner);
    screen.reset();
    runtime.runFrames(2);
    EXPECT_EQ(captured.use_count(), 1) << (token ? "token" : "shared");
  }
}

TEST(BackgroundWork, AnErrorInTheWorkSurfacesOnTheMainThread) {
  HeadlessRuntime runtime;
  bool reported = false;
  runtime.runInBackground([] { throw std::runtime_error("atlas damaged"); }, [&] { reported = true; });
  EXPECT_THROW(
      try { runtime.runFrames(1); } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "atlas damaged");
        throw;
      },
      std::runtime_error);
  EXPECT_FALSE(reported);
  runtime.runFrames(1);  // and the runtime goes on
}

TEST(BackgroundWork, AWindowsFrameNeverWaitsForWork) {
  SdlRuntime runtime;
  std::promise<void> release;
  auto released = release.get_future().share();
  bool reported = false;
  runtime.runInBackground([released] { released.wait(); }, [&] { reported = true; });
  int framesBefore = 0;
  auto frame = makeListener([&](Event&) {
    if (reported) return runtime.quit();
    if (++framesBefore == 3) release.set_value();
  });
  runtime.events().addEventListener(Event::FRAME_TICK, frame);
  EXPECT_EQ(runtime.run(), 0);
  EXPECT_TRUE(reported);
  EXPECT_GE(framesBefore, 3);
}

TEST(WorkerPool, GoingAwayLetsRunningWorkEndAndDropsWhatHasNotBegun) {
  std::atomic<bool> finished{false};
  std::atomic<int> begun{0};
  {
    WorkerPool pool(1);
    std::promise<void> running;
    pool.start([&] {
      running.set_value();
      std::this_thread::sleep_for(20ms);
      finished = true;
    });
    for (int i = 0; i < 3; ++i) pool.start([&] { ++begun; });
    running.get_future().wait();
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(begun, 0);
}

TEST(WorkerPool, WorkWhoseOwnerDiedBeforeItBeganIsNotRun) {
  WorkerPool pool(1);
  std::promise<void> release;
  auto released = release.get_future().share();
  const auto blocker = pool.start([released] { released.wait(); });
  auto owner = std::make_shared<int>();
  bool ran = false;
  const auto job = pool.start([&] { ran = true; }, WeakOwner(owner));
  owner.reset();
  release.set_value();
  pool.waitFor(*job);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(pool.isDone(*blocker));
}

TEST(WorkerPool, SpareWorkBeginsOnlyWhenNoOtherWaits) {
  WorkerPool pool(1);
  std::promise<void> release;
  auto released = release.get_future().share();
  std::vector<std::string> order;  // written by the one worker, read once it is done
  pool.start([released] { released.wait(); });
  std::vector<std::shared_ptr<WorkerPool::Job>> jobs;
  struct Started {
    const char* name;
    WorkLane lane;
  };
  for (const Started& job : {Started{"spare 1", WorkLane::Spare}, Started{"first 1", WorkLane::First},
                             Started{"spare 2", WorkLane::Spare}, Started{"first 2", WorkLane::First}})
    jobs.push_back(pool.start([&order, name = std::string(job.name)] { order.push_back(name); }, {}, job.lane));
  release.set_value();
  for (const auto& job : jobs) pool.waitFor(*job);
  EXPECT_EQ(order, (std::vector<std::string>{"first 1", "first 2", "spare 1", "spare 2"}));
}

}  // namespace
}  // namespace pelloria::platform
