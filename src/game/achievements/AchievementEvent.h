#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// A game milestone for the achievement rules, sent on the bus's display channel without a
// topic. The rules count the types they name.
class AchievementEvent : public platform::Event {
 public:
  static constexpr const char* ON_TILE_RELEASED = "onTileReleased";
  static constexpr const char* ON_ANY_MERGE_MADE = "onAnyMergeMade";
  static constexpr const char* ON_MERGE_LOCKED_TILE = "onMergeLockedTile";
  static constexpr const char* ON_MAMA_MATCH_MADE = "onMamaMatchMade";
  static constexpr const char* ON_WALL_REMOVED = "onWallRemoved";
  static constexpr const char* ON_TOXIN_REMOVED = "onToxinRemoved";
  static constexpr const char* ON_UNDO = "onUndo";
  static constexpr const char* ON_GROOVY = "onGroovy";
  // Its data is the play screen's LevelAndBoardParams.
  static constexpr const char* ON_BOARD_UPDATE = "onBoardUpdate";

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

  explicit AchievementEvent(std::string type, std::any data = {}, bool bubbles = false)
      : platform::Event(std::move(type), bubbles, false, std::move(data)) {}
};

}  // namespace pelloria
