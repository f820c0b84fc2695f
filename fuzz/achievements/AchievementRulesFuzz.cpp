// Any text as the achievement rules file, then each trigger with data of its kind through every
// tracker it made: reading and running the rules must never crash, whatever the file says.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DebugTrace.h"
#include "events/AchievementEvent.h"
#include "events/LevelAndBoardParams.h"
#include "game/achievements/AchievementManager.h"
#include "game/achievements/AchievementTracker.h"
#include "platform/events/PlatformLog.h"

namespace {

using pelloria::AchievementEvent;

// A std::any hides the type of its datum from the compiler, so a datum of the wrong type for its
// trigger would still build; an any_cast to another type fails only at run time. The {} entries
// hold an empty any.
std::vector<std::pair<const char*, std::any>> triggers() {
  pelloria::LevelAndBoardParams params;
  return {{AchievementEvent::ON_START_LEVEL, params},
          {AchievementEvent::ON_BOARD_UPDATE, params},
          {AchievementEvent::ON_TILE_RELEASED, {}},
          {AchievementEvent::ON_ANY_MERGE_MADE, AchievementEvent::Merge{"green"}},
          {AchievementEvent::ON_MERGE_LOCKED_TILE, AchievementEvent::LockedMerge{4, "red", true}},
          {AchievementEvent::ON_MAMA_MATCH_MADE, AchievementEvent::MamaMatch{7, "blue", 5}},
          {AchievementEvent::ON_WALL_REMOVED, AchievementEvent::WallRemoved{12}},
          {AchievementEvent::ON_TOXIN_REMOVED, {}},
          {AchievementEvent::ON_UNDO, {}},
          {AchievementEvent::ON_GROOVY, {}},
          {AchievementEvent::ON_COMPLETE_LEVEL, AchievementEvent::LevelEnd{params, "Haiku"}},
          {AchievementEvent::ON_COMPLETE_LEVEL_FIRST_TIME, AchievementEvent::LevelEnd{params, ""}},
          {AchievementEvent::ON_LOSE_LEVEL, AchievementEvent::LevelEnd{}},
          {AchievementEvent::ON_OPEN_CREDITS, {}}};
}

}  // namespace

// The logs would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer runs this once before the first input, so both logs are silenced before the static
  // manager is built.
  pelloria::DebugTrace::setSink([](const std::string&) {});
  pelloria::platform::PlatformLog::setHook([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto kinds = triggers();
  // Built on the first input and kept for the later ones, so whatever loadRules does not reset
  // carries over from one input to the next.
  static pelloria::AchievementManager manager(nullptr);
  manager.loadRules(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
  // One tracker gets the whole list, in its order from level start to credits, before the next
  // tracker gets its first trigger. Rules that yield no tracker end the run here.
  for (const auto& tracker : manager.trackers())
    for (const auto& [type, datum] : kinds) tracker->triggerEventHandler(type, datum);
  return 0;
}
