#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/sdk/GameServiceRecords.h"

namespace pelloria::platform {

// The achievements and leaderboards the desktop's game service knows, from
// assets/platform/gameservice.xml in the application folder:
//   <gameService>
//     <achievement id="..." name="..." description="..." total="27" hidden="false"/>
//     <leaderboard id="..." name="..." order="larger"/>
//   </gameService>
// An achievement with a total above 0 is incremental. A file that cannot be read gives an
// empty catalogue, and an item without an id is skipped; both are logged.
class GameServiceCatalogue {
 public:
  static constexpr const char* FILE = "assets/platform/gameservice.xml";

  static GameServiceCatalogue load(const std::filesystem::path& applicationFolder);
  static GameServiceCatalogue parse(std::string_view text);

  const std::vector<GameServiceAchievement>& achievements() const { return _achievements; }
  const std::vector<GameServiceLeaderboard>& leaderboards() const { return _leaderboards; }
  const GameServiceAchievement* achievement(std::string_view id) const;
  const GameServiceLeaderboard* leaderboard(std::string_view id) const;

 private:
  std::vector<GameServiceAchievement> _achievements;
  std::vector<GameServiceLeaderboard> _leaderboards;
};

}  // namespace pelloria::platform
