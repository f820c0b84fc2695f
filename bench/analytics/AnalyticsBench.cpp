#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "connect/AnalyticsTimer.h"
#include "connect/BackgroundWorker.h"
#include "connect/BreakingValidationQueue.h"
#include "connect/Events.h"
#include "connect/LimitedQueue.h"
#include "connect/MemoryQueue.h"
#include "connect/PersistentQueue.h"
#include "connect/RuntimeEnvironment.h"
#include "connect/RuntimeFileSystem.h"
#include "connect/RuntimeTrackingFactory.h"
#include "connect/TrackingManager.h"
#include "connect/analytics/sdk/impl/HttpEventSender.h"
#include "core/analytic/AnalyticManager.h"
#include "core/analytic/CAInfo.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/FakeLocalStoreProvider.h"
#include "platform/net/UrlSession.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "support/LoopbackServer.h"

namespace pelloria {
namespace {

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelloria-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// What a page view costs the game's frame: the facade's hand-over to the worker. The worker
// runs the queued work between batches, outside the timing.
void FacadePageView(benchmark::State& state) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  {
    AnalyticManager facade(runtime, std::make_shared<platform::FakeLocalStoreProvider>());
    Settings settings(1000, 1000, 5, ValidationOptions::RaiseErrors);
    settings.setUsePersistentStorage(false);
    facade.initialize(std::make_shared<CAInfo>(std::make_shared<SessionInfo>("1.8.0", "app", "host", std::string("s")),
                                               "http://127.0.0.1:9/", ValidationOptions::Silent, settings));
    IAnalyticManager& analytics = facade;
    int calls = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(analytics.pageView("GamePanel", std::nullopt, -1, {{"Level", "12"}}));
      if (++calls % 1000 == 0) {
        state.PauseTiming();
        runtime->advance(100);
        state.ResumeTiming();
      }
    }
  }
  Events::reset();
}
BENCHMARK(FacadePageView)->Iterations(100000);

// One message made, checked and written to the SQLite store with its flush, as a worker pass
// does it; ten must fit one 30 ms pass.
void MessageMadeCheckedAndStored(benchmark::State& state) {
  const auto folder = freshFolder();
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  {
    const auto stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
    const auto environment = std::make_shared<RuntimeEnvironment>(
        SessionInfo("1.8.0", "app", "host", std::string("s")), stores, runtime, "AnalyticsEvents");
    const Settings settings(1000000, 1000, 5, ValidationOptions::RaiseErrors);
    const auto files = std::make_shared<RuntimeFileSystem>(stores, "AnalyticsEvents");
    const auto chain = [&](std::unique_ptr<IPersistentQueue> store) {
      return std::make_shared<LimitedQueue>(std::make_unique<BreakingValidationQueue>(std::move(store), settings),
                                            environment, settings);
    };
    // A worker in debug mode runs each piece of work inside the call, so the loop times it.
    TrackingManager manager(environment, chain(std::make_unique<PersistentQueue>(files)),
                            chain(std::make_unique<MemoryQueue>()), nullptr,
                            std::make_shared<BackgroundWorker>(runtime, true), settings,
                            TrackingSubsystem::systemClock());
    for (auto _ : state) manager.pageView("GamePanel", -1, {{"Level", "12"}});
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(MessageMadeCheckedAndStored)->Unit(benchmark::kMicrosecond);

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// 1,000 reports stored on disk by the worker's passes, one write to the device per pass, then
// one flush: the batch is built and handed over in the caller's call (timed), and its answer
// commits in a later frame. Counters: requests per flush, the longest storing pass, the hand-over
// and the frame that commits.
void ThousandStoredThenOneFlush(benchmark::State& state) {
  test::LoopbackServer server;
  double longestPass = 0;
  double longestCommitFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto folder = freshFolder();
    const auto runtime = std::make_shared<platform::HeadlessRuntime>();
    const std::size_t requestsBefore = server.requestCount();
    {
      const auto stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
      const auto environment = std::make_shared<RuntimeEnvironment>(
          SessionInfo("1.8.0", "app", "host", std::string("s")), stores, runtime, "AnalyticsEvents");
      const Settings settings(1000000, 1000, 5, ValidationOptions::Silent);
      const auto files = std::make_shared<RuntimeFileSystem>(stores, "AnalyticsEvents");
      const auto important = std::make_shared<LimitedQueue>(
          std::make_unique<BreakingValidationQueue>(std::make_unique<PersistentQueue>(files), settings), environment,
          settings);
      const auto worker = std::make_shared<BackgroundWorker>(runtime);
      RuntimeTrackingFactory::flushOncePerPass(*worker, files);  // as the game's factory joins them
      const auto sender =
          std::make_shared<sdk::HttpEventSender>(runtime, server.baseUrl(), sdk::HttpEventSender::Options{});
      TrackingManager manager(environment, important, std::make_shared<MemoryQueue>(), sender,
                              worker, settings, TrackingSubsystem::systemClock(),
                              std::make_unique<AnalyticsTimer>(runtime));
      for (int i = 0; i < 1000; ++i) manager.pageView("GamePanel", -1, {{"Level", "12"}});
      while (important->count() < 1000) {
        const auto pass = std::chrono::steady_clock::now();
        runtime->advance(100);  // one worker pass
        longestPass = std::max(longestPass, msSince(pass));
      }
      state.ResumeTiming();
      manager.flushEvents();
      state.PauseTiming();
      while (sender->inFlight() > 0) {
        const auto frame = std::chrono::steady_clock::now();
        runtime->runFrames(1);
        longestCommitFrame = std::max(longestCommitFrame, msSince(frame));
        runtime->urlSession().wait(1);
      }
      if (important->count() != 0 || server.requestCount() != requestsBefore + 1) std::abort();
    }
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["requests"] = benchmark::Counter(static_cast<double>(server.requestCount()),
                                                  benchmark::Counter::kAvgIterations);
  state.counters["longestPassMs"] = longestPass;
  state.counters["longestCommitFrameMs"] = longestCommitFrame;
}
BENCHMARK(ThousandStoredThenOneFlush)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pelloria
