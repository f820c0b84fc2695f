#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gameservice/AchievementData.h"
#include "core/gameservice/GSTimeSpan.h"
#include "core/gameservice/LeaderboardData.h"
#include "core/gameservice/ScoreData.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

// The platform's game service: sign-in, achievements and leaderboards. Outcomes are
// GameServiceEvents on the provider, on a later frame. Operations that need a signed-in
// player answer false (or no id) without one; those that the game has no use for do nothing
// and answer false.
class IGameServicesProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.gameservice::IGameServicesProvider";

  virtual void initialize(const std::shared_ptr<platform::IRuntime>& stage) = 0;
  virtual void dispose() = 0;
  virtual void authenticate(bool flag = false) = 0;
  virtual bool showAuth() = 0;
  virtual bool submitScore(std::int32_t score, const std::string& leaderboardId) = 0;
  virtual bool loadScoreData(const std::string& leaderboardId, const std::string& timeSpan = GSTimeSpan::ALL_TIME) = 0;
  virtual bool showLeaderboard(const std::string& leaderboardId, const std::string& timeSpan = GSTimeSpan::ALL_TIME) = 0;
  virtual bool loadLeaderboardData() = 0;
  virtual bool loadPlayersData(const std::vector<std::string>& playerIds = {}) = 0;
  virtual std::optional<std::string> getPlayerId() = 0;
  virtual bool loadMyPhoto() = 0;
  virtual bool showAchievements() = 0;
  // value is the completion, 1 or more unlocking; below 1 it needs the loaded record.
  virtual bool reportAchievement(const std::string& achievementId, double value = 1) = 0;
  virtual bool reportAchievementProgress(const std::string& achievementId, std::int32_t steps) = 0;
  virtual bool loadAchievementData() = 0;
  virtual bool loadAchievementProgress() = 0;
  virtual bool resetAchievements() = 0;
  virtual bool revealAchievement(const std::string& achievementId) = 0;
  virtual bool showChallenges() = 0;
  virtual bool loadFriends() = 0;
  virtual bool inviteFriends(const std::vector<std::string>& playerIds) = 0;
  virtual std::shared_ptr<AchievementData> getAchievementByID(const std::string& achievementId) const = 0;
  virtual std::shared_ptr<ScoreData> getScoreByPlayerID(const std::string& playerId) const = 0;
  virtual std::shared_ptr<LeaderboardData> getLeaderboardByID(const std::string& leaderboardId) const = 0;

  virtual bool isInitialized() const = 0;
};

}  // namespace pelloria
