#pragma once

#include <any>
#include <optional>
#include <string>

#include "events/LevelAndBoardParams.h"
#include "platform/events/Event.h"

namespace pelloria {

// A game milestone for the achievement rules, sent on the bus's display channel without a
// topic, or an achievement's end event, sent by its tracker on itself. The rules count the
// types they name.
class AchievementEvent : public platform::Event {
 public:
  static constexpr const char* PREFIX = "AchievementEvent.";

  // Triggers. Data of ON_START_LEVEL and ON_BOARD_UPDATE: the play screen's LevelAndBoardParams.
  static constexpr const char* ON_START_LEVEL = "onStartLevel";
  static constexpr const char* ON_BOARD_UPDATE = "onBoardUpdate";
  static constexpr const char* ON_TILE_RELEASED = "onTileReleased";
  static constexpr const char* ON_ANY_MERGE_MADE = "onAnyMergeMade";
  static constexpr const char* ON_MERGE_LOCKED_TILE = "onMergeLockedTile";
  static constexpr const char* ON_MAMA_MATCH_MADE = "onMamaMatchMade";
  static constexpr const char* ON_WALL_REMOVED = "onWallRemoved";
  static constexpr const char* ON_TOXIN_REMOVED = "onToxinRemoved";
  static constexpr const char* ON_UNDO = "onUndo";
  static constexpr const char* ON_GROOVY = "onGroovy";
  // Data of the three level-end triggers: LevelEnd.
  static constexpr const char* ON_COMPLETE_LEVEL = "onCompleteLevel";
  static constexpr const char* ON_COMPLETE_LEVEL_FIRST_TIME = "onCompleteLevelFirstTime";
  static constexpr const char* ON_LOSE_LEVEL = "onLoseLevel";
  static constexpr const char* ON_OPEN_CREDITS = "onOpenCredits";

  // End events, data Progress.
  static constexpr const char* ON_ACHIEVEMENT_COMPLETE = "onAchievementComplete";
  static constexpr const char* ON_ACHIEVEMENT_PERCENT = "onAchievementPercent";
  static constexpr const char* ON_ACHIEVEMENT_STEP = "onAchievementStep";

  // Data of ON_ANY_MERGE_MADE: the colour's name.
  struct Merge {
    std::string color;
  };
  // Data of ON_MERGE_LOCKED_TILE.
  struct LockedMerge {
    int levelNum = 0;
    std::string color;
    bool isMamaMerge = false;
  };
  // Data of ON_MAMA_MATCH_MADE: the size the pair would have made.
  struct MamaMatch {
    int levelNum = 0;
    std::string color;
    int size = 0;
  };
  // Data of ON_WALL_REMOVED.
  struct WallRemoved {
    int levelNum = 0;
  };
  // The end-of-level popup's data: the play screen's parameters after a win (none after a
  // loss) and the tag of the narrator's line ("" when it has none).
  struct LevelEnd {
    std::optional<LevelAndBoardParams> params;
    std::string endQuote;
  };
  struct Progress {
    std::string id;
    int progress = 0;
  };

  explicit AchievementEvent(std::string type, std::any data = {}, bool bubbles = false)
      : platform::Event(std::move(type), bubbles, false, std::move(data)) {}

  AchievementEvent clone() const { return AchievementEvent(type(), data(), bubbles()); }
};

}  // namespace pelloria
