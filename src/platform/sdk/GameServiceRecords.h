#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::platform {

// What the game-service extension hands back, in the service's own terms.
struct GameServiceAchievement {
  static constexpr int TYPE_STANDARD = 0;
  static constexpr int TYPE_INCREMENTAL = 1;
  static constexpr int STATE_UNLOCKED = 0;
  static constexpr int STATE_REVEALED = 1;
  static constexpr int STATE_HIDDEN = 2;

  std::string id;
  std::string name;
  std::string description;
  int type = TYPE_STANDARD;
  int state = STATE_REVEALED;
  int currentSteps = 0;
  int totalSteps = 0;  // 0 for a standard achievement
  double lastUpdated = 0;  // milliseconds since the epoch
};

struct GameServiceLeaderboard {
  static constexpr int ORDER_SMALLER_IS_BETTER = 0;
  static constexpr int ORDER_LARGER_IS_BETTER = 1;

  std::string id;
  std::string name;
  int scoreOrder = ORDER_LARGER_IS_BETTER;
};

struct GameServiceScore {
  double score = 0;
  int rank = 0;
  std::string playerId;
  std::string displayRank;
  std::string displayScore;
  std::string playerName;
  double timestamp = 0;
};

// The data of every notice of the extension; each notice fills what its type names.
struct GameServiceNotice {
  std::string id;  // the achievement or leaderboard
  std::string reason;  // a failure's reason
  double score = 0;
  std::vector<GameServiceAchievement> achievements;
  std::vector<GameServiceLeaderboard> leaderboards;
  std::vector<GameServiceScore> scores;
};

}  // namespace pelloria::platform
