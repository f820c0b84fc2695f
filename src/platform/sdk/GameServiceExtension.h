#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/sdk/GameServiceCatalogue.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/store/ILocalStore.h"

namespace pelloria::platform {

class IRuntime;

// The device's bridge to its game service (sign-in, achievements, leaderboards). The desktop
// has no such service, so this stand-in plays one: a local player signs in, the achievements
// and leaderboards are those of its catalogue, and the player's state (sign-in, a player id
// made once, steps, states, best scores) lives in its own local store, flushed at each change,
// so a restart remembers them. The views are listings in the log.
//
// Every request answers with a notice on this object on a later frame, never inside the call
// (data: GameServiceNotice). Requests other than the sign-in fail while the player is signed
// out; nothing is asked of a service that is not supported or has no instance. Pending
// notices of an instance that was torn down are dropped. One per process, installed by the
// application starter; tests make and script their own.
class GameServiceExtension : public EventDispatcher {
 public:
  static constexpr const char* SIGNED_IN = "serviceSignedIn";
  static constexpr const char* SIGN_IN_FAILED = "serviceSignInFailed";
  static constexpr const char* SCORE_SUBMITTED = "serviceScoreSubmitted";
  static constexpr const char* SCORE_FAILED = "serviceScoreFailed";
  static constexpr const char* UNLOCKED = "serviceUnlocked";
  static constexpr const char* UNLOCK_FAILED = "serviceUnlockFailed";
  static constexpr const char* ACHIEVEMENTS_VIEW_CLOSED = "serviceAchievementsViewClosed";
  static constexpr const char* LEADERBOARD_VIEW_CLOSED = "serviceLeaderboardViewClosed";
  static constexpr const char* INCREMENTED = "serviceIncremented";
  static constexpr const char* INCREMENT_FAILED = "serviceIncrementFailed";
  static constexpr const char* REVEALED = "serviceRevealed";
  static constexpr const char* REVEAL_FAILED = "serviceRevealFailed";
  static constexpr const char* ACHIEVEMENTS_LOADED = "serviceAchievementsLoaded";
  static constexpr const char* ACHIEVEMENTS_FAILED = "serviceAchievementsFailed";
  static constexpr const char* LEADERBOARDS_LOADED = "serviceLeaderboardsLoaded";
  static constexpr const char* LEADERBOARDS_FAILED = "serviceLeaderboardsFailed";
  static constexpr const char* SCORES_LOADED = "serviceScoresLoaded";
  static constexpr const char* SCORES_FAILED = "serviceScoresFailed";

  static constexpr const char* STORE_NAME = "gameservice";
  static constexpr const char* LOCAL_PLAYER_NAME = "Local player";
  static constexpr const char* NOT_SIGNED_IN = "The player is not signed in";

  // Time spans of loadScores.
  static constexpr int SPAN_DAILY = 0;
  static constexpr int SPAN_WEEKLY = 1;
  static constexpr int SPAN_ALL_TIME = 2;

  // What the service does: by default a phone where everything works. The starter sets it from
  // the sandbox's settings, tests set their own.
  struct Script {
    bool supported = true;
    SandboxSettings::SignIn signIn = SandboxSettings::SignIn::Succeed;
    std::string signInFailure = "The sandbox refused the sign-in";

    static Script of(const SandboxSettings& sandbox);
  };

  static std::shared_ptr<GameServiceExtension> installed();
  static void install(std::shared_ptr<GameServiceExtension> extension);

  // Without a data folder, the local stores' default one at first use (docs/sandbox.md).
  GameServiceExtension(std::shared_ptr<IRuntime> runtime, std::filesystem::path applicationFolder,
                       std::optional<std::filesystem::path> dataFolder = std::nullopt);
  ~GameServiceExtension() override;

  void setScript(Script script);
  // The next request fails with this reason, whatever it is.
  void failNextRequest(std::string reason);
  // Every request since construction, as "name argument...".
  const std::vector<std::string>& calls() const { return _calls; }

  // The service's clock: milliseconds since the epoch.
  std::int64_t nowMs() const;

  bool isSupported();
  void create();
  void tearDown();
  bool hasInstance() const { return _instance != nullptr; }

  void signIn();
  bool isSignedIn();
  std::string playerId();
  std::string playerName();
  void signOut();

  void submitScore(const std::string& leaderboardId, double score);
  void loadScores(const std::string& leaderboardId, int timeSpan);
  void loadLeaderboards();
  void showLeaderboard(const std::string& leaderboardId);

  void showAchievements();
  void unlock(const std::string& id);
  void increment(const std::string& id, int steps);
  void reveal(const std::string& id);
  void loadAchievements();

 private:
  struct Best {
    double score = 0;
    double timestamp = 0;
  };
  // A request's work: fills the notice, or gives the reason it failed.
  using Work = std::function<std::string(GameServiceNotice& notice)>;

  void openStore();
  void loadState();
  // Runs the request when there is an instance: its notice goes out on a later frame.
  void request(const std::string& call, const char* succeeded, const char* failed, GameServiceNotice notice,
               const Work& work, bool needsSignIn = true);
  void notify(const char* type, GameServiceNotice notice);
  void save(const std::string& key, LocalValue value);
  void saveAchievement(const GameServiceAchievement& achievement);
  // The player's record of a catalogue achievement; null for an id the catalogue lacks.
  GameServiceAchievement* achievement(const std::string& id);
  std::string incrementBy(const std::string& id, int steps);
  void logAchievementsView();

  // Not held: the extension is process-wide and must not keep a finished run's runtime alive.
  std::weak_ptr<IRuntime> _runtime;
  std::filesystem::path _applicationFolder;
  std::optional<std::filesystem::path> _dataFolder;
  Script _script;
  std::optional<std::string> _nextFailure;
  std::vector<std::string> _calls;
  std::shared_ptr<const char> _instance;  // names the current instance as the owner of its notices
  bool _opened = false;
  std::shared_ptr<ILocalStore> _store;
  GameServiceCatalogue _catalogue;
  std::vector<GameServiceAchievement> _achievements;  // the catalogue's, with the player's progress
  std::map<std::string, Best, std::less<>> _bestScores;
  bool _signedIn = false;
  std::string _playerId;
};

}  // namespace pelloria::platform
