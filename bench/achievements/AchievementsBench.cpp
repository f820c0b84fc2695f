#include <benchmark/benchmark.h>

#include <memory>

#include "ConfiguredContext.h"
#include "core/CommonManagers.h"
#include "core/assets/IFileManager.h"
#include "core/assets/PreloadedFiles.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/LevelFile.h"
#include "events/AchievementEvent.h"
#include "game/GameLayerManagers.h"
#include "game/achievements/AchievementManager.h"

#include "AllocationCount.h"

namespace pelloria {
namespace {

// The game's managers over the shipped rules, started once for the process; no game service,
// so no end event leaves the rules.
struct ShippedRules {
  static ShippedRules& shared() {
    static auto* rules = new ShippedRules();  // kept to the end: the managers' services outlive statics
    return *rules;
  }
  ShippedRules() {
    context = configured.start();
    // The data manager reads the level file as the managers are made.
    if (testing::preloadFiles(*context->getRealization<IFileManager>(), *configured.runtime,
                              {AchievementManager::RULES_FILE, LevelFile::PATH}) != 2)
      return;
    managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
    bus = context->getRealization<IQorEventBus>();
  }
  // The game's own manager behind the locator's interface.
  const AchievementManager& achievements() const {
    return static_cast<const AchievementManager&>(*managers->achievementManager());
  }

  testing::ConfiguredContext configured;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<CommonManagers> managers;
  std::shared_ptr<IQorEventBus> bus;
};

// One merge announced on the bus, through every tracker that listens for it: the counters, the
// requirements on the merge's colour and the calls between handlers.
void AnyMergeThroughTheShippedRules(benchmark::State& state) {
  ShippedRules& rules = ShippedRules::shared();
  if (!rules.bus || rules.achievements().trackers().empty()) {
    state.SkipWithError("the shipped rules were not read");
    return;
  }
  bool green = false;
  {
    platform::AllocationCount allocations(state);
    for (auto _ : state) {
      AchievementEvent merge(AchievementEvent::ON_ANY_MERGE_MADE, AchievementEvent::Merge{green ? "green" : "blue"});
      rules.bus->dispatchDisplayEvent(merge);
      green = !green;
    }
  }
  state.counters["trackers"] = static_cast<double>(rules.achievements().trackers().size());
}
BENCHMARK(AnyMergeThroughTheShippedRules);

}  // namespace
}  // namespace pelloria

