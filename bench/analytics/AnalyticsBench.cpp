#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "connect/BackgroundWorker.h"
#include "connect/BreakingValidationQueue.h"
#include "connect/Events.h"
#include "connect/LimitedQueue.h"
#include "connect/MemoryQueue.h"
#include "connect/PersistentQueue.h"
#include "connect/RuntimeEnvironment.h"
#include "connect/RuntimeFileSystem.h"
#include "connect/TrackingManager.h"
#include "core/analytic/AnalyticManager.h"
#include "core/analytic/CAInfo.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/FakeLocalStoreProvider.h"
#include "platform/store/SqliteLocalStoreProvider.h"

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

}  // namespace
}  // namespace pelloria
