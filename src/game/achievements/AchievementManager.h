#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/gameservice/IAchievementManager.h"
#include "platform/events/OwnerToken.h"

namespace pelloria::platform {
class GameServiceExtension;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class AchievementQueue;
class AchievementTracker;
class IApplicationContext;
class IGameServicesProvider;
class PlayerData;

// Joins the achievement rules to the game service and keeps the player's sign-in choice. One
// tracker per achievement of the rules file; their steps and unlocks go through a durable
// queue, sent whenever the player is signed in. After reactivate() it re-checks the sign-in
// once a second, at most 8 times, and then sends GAME_SERVICE_STATUS_UPDATED once.
class AchievementManager : public IAchievementManager {
 public:
  static constexpr const char* RULES_FILE = "assets/config/achievements.xml";
  static constexpr const char* LOG_RULES_UNREADABLE = "Achievement rules not read, the game runs without them:";
  static constexpr int NUM_CHECKS_AFTER_REACTIVATE = 7;

  // Reads the rules from the preloaded files. Without tweens, the game's shared engine runs
  // the re-checks.
  explicit AchievementManager(std::shared_ptr<IApplicationContext> context, platform::TweenEngine* tweens = nullptr);
  ~AchievementManager() override;

  // Replaces the trackers by those of the rules text; file names the text in the log.
  void loadRules(std::string_view text, std::string_view file = RULES_FILE);
  void initialize(std::shared_ptr<PlayerData> playerData);

  void showAchievements() override;
  void resetAchievements();
  bool isSignedIn() const override;
  void signIn() override;
  void signOut() override;
  void reactivate() override;
  void checkGameServiceState();
  void destroy() override;

  const std::shared_ptr<IGameServicesProvider>& gameServicesProvider() const { return _gameServicesProvider; }
  const std::vector<std::shared_ptr<AchievementTracker>>& trackers() const { return _achievementTrackers; }
  const AchievementQueue* queue() const { return _queue.get(); }

 private:
  void readRulesFile();
  void clearTrackers();
  void scheduleCheck();
  void sendQueue();
  void setAutoLogIn(bool value);
  void onComplete(platform::Event& event);
  void onPercent(platform::Event& event);
  void onStep(platform::Event& event);
  void onAuthSucceeded(platform::Event& event);
  void onAuthFailed(platform::Event& event);
  void onDataLoaded(platform::Event& event);
  void onReportSucceeded(platform::Event& event);
  void onReportFailed(platform::Event& event);

  std::shared_ptr<IApplicationContext> _context;
  platform::TweenEngine& _tweens;
  std::shared_ptr<IGameServicesProvider> _gameServicesProvider;
  std::shared_ptr<PlayerData> _playerData;
  std::unique_ptr<AchievementQueue> _queue;
  std::vector<std::shared_ptr<AchievementTracker>> _achievementTrackers;
  int _numSignedInChecksAfterReactivate = 0;
  bool _shouldShowAchievementsAfterLoading = false;
  platform::OwnerToken _token;
  platform::Listener _onComplete;
  platform::Listener _onPercent;
  platform::Listener _onStep;
  // On the provider, with the event types they are added for.
  std::vector<std::pair<const char*, platform::Listener>> _providerListeners;
};

}  // namespace pelloria
