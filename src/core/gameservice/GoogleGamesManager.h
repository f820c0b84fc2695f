/*
 * Declares the provider that keeps one extension, one listener per notice and the records last
 * loaded. Callers use the public overrides; the private handlers run when the extension sends its
 * notices and turn them into events. Both sides meet in the shared state below: requests fill the
 * queue of pending increments and handlers empty it, handlers fill the record lists and the
 * lookups read them. initialize comes before any request and dispose ends the use.
 */
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "core/gameservice/GameServiceEvent.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "platform/events/OwnerToken.h"

namespace pelloria::platform {
// Declared only, so that includers of this header do not pull in the extension's own; a shared
// pointer and references need no complete type here.
class GameServiceExtension;
struct GameServiceNotice;
}  // namespace pelloria::platform

namespace pelloria {

// The game-service provider over the device's game-service extension (the one installed for
// the process). Without an extension, or where it reports no service, it stays uninitialised.
class GoogleGamesManager : public IGameServicesProvider {
 public:
  static constexpr const char* LOG_NOT_SUPPORTED = "Google Games are not supported on this device!";
  static constexpr const char* LOG_NOT_LOGGED_IN = "not logged in!";

  void initialize(const std::shared_ptr<platform::IRuntime>& stage) override;
  void dispose() override;
  // Default arguments are chosen by the static type of the call, so those in this class must match
  // the interface's or the same call would differ between the two.
  void authenticate(bool flag = false) override;
  // Sends nothing to the extension; authenticate is the call that starts a sign-in. The other
  // overrides that answer false inline are likewise without effect.
  bool showAuth() override { return false; }
  bool submitScore(std::int32_t score, const std::string& leaderboardId) override;
  bool loadScoreData(const std::string& leaderboardId, const std::string& timeSpan = GSTimeSpan::ALL_TIME) override;
  bool showLeaderboard(const std::string& leaderboardId, const std::string& timeSpan = GSTimeSpan::ALL_TIME) override;
  bool loadLeaderboardData() override;
  bool loadPlayersData(const std::vector<std::string>& playerIds = {}) override { return false; }
  std::optional<std::string> getPlayerId() override;
  bool loadMyPhoto() override { return false; }
  bool showAchievements() override;
  // The default of 1 unlocks outright; a smaller value becomes an increment worked out from the
  // loaded record.
  bool reportAchievement(const std::string& achievementId, double value = 1) override;
  bool reportAchievementProgress(const std::string& achievementId, std::int32_t steps) override;
  bool loadAchievementData() override;
  bool loadAchievementProgress() override { return false; }
  bool resetAchievements() override { return false; }
  bool revealAchievement(const std::string& achievementId) override;
  bool showChallenges() override { return false; }
  bool loadFriends() override { return false; }
  bool inviteFriends(const std::vector<std::string>& playerIds) override { return false; }
  std::shared_ptr<AchievementData> getAchievementByID(const std::string& achievementId) const override;
  std::shared_ptr<ScoreData> getScoreByPlayerID(const std::string& playerId) const override;
  std::shared_ptr<LeaderboardData> getLeaderboardByID(const std::string& leaderboardId) const override;
  bool isInitialized() const override { return _initialized; }

 private:
  using Handler = void (GoogleGamesManager::*)(const platform::GameServiceNotice&);

  // The installed extension when it reports a service, else null.
  std::shared_ptr<platform::GameServiceExtension> supported() const;
  // Initialised and the player signed in; logs when not.
  bool checkAuthentication();
  // pending is what the answer will need: the steps for a step report, or no value when the
  // record's stored fraction is to be used.
  void askIncrement(const std::string& achievementId, std::int32_t steps, std::optional<std::int32_t> pending);
  void send(const char* type, GameServiceEvent::Data data = {}, std::string message = {});

  void onSignedIn(const platform::GameServiceNotice& notice);
  void onSignInFailed(const platform::GameServiceNotice& notice);
  void onScoreSubmitted(const platform::GameServiceNotice& notice);
  void onScoreFailed(const platform::GameServiceNotice& notice);
  void onUnlocked(const platform::GameServiceNotice& notice);
  void onUnlockFailed(const platform::GameServiceNotice& notice);
  void onAchievementsViewClosed(const platform::GameServiceNotice& notice);
  void onLeaderboardViewClosed(const platform::GameServiceNotice& notice);
  void onIncremented(const platform::GameServiceNotice& notice);
  void onIncrementFailed(const platform::GameServiceNotice& notice);
  void onRevealed(const platform::GameServiceNotice& notice);
  void onRevealFailed(const platform::GameServiceNotice& notice);
  void onAchievementsLoaded(const platform::GameServiceNotice& notice);
  void onAchievementsFailed(const platform::GameServiceNotice& notice);
  void onLeaderboardsLoaded(const platform::GameServiceNotice& notice);
  void onLeaderboardsFailed(const platform::GameServiceNotice& notice);
  void onScoresLoaded(const platform::GameServiceNotice& notice);
  void onScoresFailed(const platform::GameServiceNotice& notice);

  // True from the end of a successful initialize until dispose; while it is true, _extension is
  // not null.
  bool _initialized = false;
  // Kept after dispose, so a non-null pointer does not mean the provider is ready for use;
  // _initialized decides that.
  std::shared_ptr<platform::GameServiceExtension> _extension;
  // One per notice of the extension, in the order they are added.
  std::vector<std::pair<const char*, platform::Listener>> _listeners;
  // No value means never loaded, as opposed to loaded and empty. A failed load leaves the earlier
  // list as it was, and dispose does not clear it.
  std::optional<AchievementList> _achievements;
  std::optional<LeaderboardList> _leaderboards;
  std::optional<ScoreList> _scores;
  // The increments asked and not answered yet, per achievement, oldest first: the steps of a
  // step report, or nothing for a fractional one.
  std::map<std::string, std::deque<std::optional<std::int32_t>>, std::less<>> _pendingIncrements;
  // Passed along with each listener. As the last member it is destroyed first, before the lists
  // and queues that the handlers work on.
  platform::OwnerToken _token;
};

}  // namespace pelloria
