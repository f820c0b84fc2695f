/*
 * Plays a game service locally and answers through events. create() opens the store, loads the
 * catalogue and lays the saved progress over it. Most calls then go through request(), which
 * records the call, picks between a forced failure, a missing sign-in and the actual work, and
 * hands the outcome to notify(). The work runs inside the call, so memory and store have changed
 * before the notice goes out. The _instance token gates the requests and owns their timers, while
 * the loaded state outlives it.
 */
#include "platform/sdk/GameServiceExtension.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/events/PlatformLog.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/SdkStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria::platform {

namespace {

constexpr const char* KEY_SIGNED_IN = "signedIn";
constexpr const char* KEY_PLAYER_ID = "playerId";
constexpr const char* STATE = "Game-service state";

// Builds the store name of one field of one item: key("steps", "a1") gives "steps/a1". Changing
// the form would orphan progress already saved.
std::string key(const char* kind, const std::string& id) { return std::string(kind) + "/" + id; }

std::shared_ptr<GameServiceExtension>& installedExtension() {
  static std::shared_ptr<GameServiceExtension> extension;
  return extension;
}

// Gives a value only if the name exists and holds exactly the type T. A missing store, a missing
// name and another type look alike to the caller, who supplies the default. A score saved as
// double must therefore be read as double, not as an integer.
template <typename T>
std::optional<T> stored(const std::shared_ptr<ILocalStore>& store, const std::string& name) {
  if (!store) return std::nullopt;
  const auto value = store->get(name);
  if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
  return std::get<T>(*value);
}

std::string unknown(const std::string& id) { return "Unknown id " + id; }

}  // namespace

std::shared_ptr<GameServiceExtension> GameServiceExtension::installed() { return installedExtension(); }

void GameServiceExtension::install(std::shared_ptr<GameServiceExtension> extension) {
  installedExtension() = std::move(extension);
}

GameServiceExtension::GameServiceExtension(std::shared_ptr<IRuntime> runtime, std::filesystem::path applicationFolder,
                                           std::optional<std::filesystem::path> dataFolder)
    : _runtime(std::move(runtime)), _applicationFolder(std::move(applicationFolder)), _dataFolder(std::move(dataFolder)) {}

GameServiceExtension::~GameServiceExtension() = default;

void GameServiceExtension::setScript(Script script) { _script = std::move(script); }

void GameServiceExtension::failNextRequest(std::string reason) { _nextFailure = std::move(reason); }

GameServiceExtension::Script GameServiceExtension::Script::of(const SandboxSettings& sandbox) {
  return {sandbox.gameServiceSupported(), sandbox.gameServiceSignIn(), sandbox.gameServiceSignInFailure()};
}

// Gives 0 once the runtime is gone, because only a weak pointer to it is kept.
std::int64_t GameServiceExtension::nowMs() const {
  const auto runtime = _runtime.lock();
  return runtime ? runtime->wallClockMs() : 0;
}

bool GameServiceExtension::isSupported() { return _script.supported; }

// On an unsupported service no instance is made, and request() then returns without recording the
// call or sending a notice.
void GameServiceExtension::create() {
  if (!isSupported()) return;
  openStore();
  _instance = std::make_shared<const char>();
}

// Only the token goes. The store, catalogue, sign-in and progress stay in memory, so a later
// create() carries on with them and does not read them again.
void GameServiceExtension::tearDown() { _instance.reset(); }

void GameServiceExtension::openStore() {
  if (_opened) return;
  _opened = true;
  if (!_dataFolder) _dataFolder = SqliteLocalStoreProvider::defaultFolder();
  _store = SdkStore::open(*_dataFolder, STORE_NAME, STATE);
  // The catalogue must be there before loadState(), which copies its achievements and walks its
  // leaderboards.
  _catalogue = GameServiceCatalogue::load(_applicationFolder);
  loadState();
}

// Starts from the catalogue and overlays what the store holds. Saved progress for an id that the
// catalogue no longer lists is not read, but it stays in the store.
void GameServiceExtension::loadState() {
  _signedIn = stored<bool>(_store, KEY_SIGNED_IN).value_or(false);
  _playerId = stored<std::string>(_store, KEY_PLAYER_ID).value_or("");
  _achievements = _catalogue.achievements();
  for (GameServiceAchievement& achievement : _achievements) {
    const auto steps = stored<std::int64_t>(_store, key("steps", achievement.id)).value_or(0);
    // Clamped before narrowing to int, as the catalogue's total may have shrunk since the save: 30
    // stored steps with a total of 27 become 27.
    achievement.currentSteps = static_cast<int>(std::clamp<std::int64_t>(steps, 0, achievement.totalSteps));
    // With nothing stored, the hidden or revealed state from the catalogue stands.
    achievement.state = static_cast<int>(stored<std::int64_t>(_store, key("state", achievement.id)).value_or(achievement.state));
    achievement.lastUpdated = stored<double>(_store, key("updated", achievement.id)).value_or(0);
  }
  for (const GameServiceLeaderboard& leaderboard : _catalogue.leaderboards()) {
    const auto score = stored<double>(_store, key("score", leaderboard.id));
    // A leaderboard gets an entry only if a score was stored. Having no entry means "no score
    // yet", which is what the score methods test for.
    if (score) _bestScores[leaderboard.id] = {*score, stored<double>(_store, key("scoreTime", leaderboard.id)).value_or(0)};
  }
}

// Without a store the change lives in memory only, and the service goes on working until the
// process ends.
void GameServiceExtension::save(const std::string& name, LocalValue value) {
  if (!_store) return;
  _store->set(name, std::move(value));
  SdkStore::flush(_store, STATE);
}

void GameServiceExtension::saveAchievement(const GameServiceAchievement& achievement) {
  save(key("steps", achievement.id), static_cast<std::int64_t>(achievement.currentSteps));
  save(key("state", achievement.id), static_cast<std::int64_t>(achievement.state));
  save(key("updated", achievement.id), achievement.lastUpdated);
}

// The pointer leads to the live record in _achievements. Changes through it take effect at once,
// but last beyond this run only after saveAchievement().
GameServiceAchievement* GameServiceExtension::achievement(const std::string& id) {
  const auto found = std::find_if(_achievements.begin(), _achievements.end(),
                                  [&id](const GameServiceAchievement& achievement) { return achievement.id == id; });
  return found == _achievements.end() ? nullptr : &*found;
}

// Sends the notice from a zero-delay timer, so listeners run after the request has returned. The
// timer carries its own copies of name and notice and is owned by _instance, which ties it to the
// current instance. If the runtime is gone the notice is dropped, though the work behind it stays
// done.
void GameServiceExtension::notify(const char* type, GameServiceNotice notice) {
  const auto runtime = _runtime.lock();
  if (!runtime) return;
  std::string name = type;
  runtime->setTimeout(
      0, [this, name = std::move(name), notice = std::move(notice)] { dispatchEventWith(name, false, notice); },
      _instance);
}

// An empty reason means success, both here and in the strings that the work returns. Without an
// instance it returns first, so a failure set by failNextRequest() stays armed until a request
// really runs.
void GameServiceExtension::request(const std::string& call, const char* succeeded, const char* failed,
                                   GameServiceNotice notice, const Work& work, bool needsSignIn) {
  if (!_instance) return;
  _calls.push_back(call);
  // Tested before the sign-in, so the forced failure also hits a signed-out player's request. The
  // exchange clears it, which limits it to one request, and the work is skipped.
  if (_nextFailure) {
    notice.reason = *std::exchange(_nextFailure, std::nullopt);
  } else if (needsSignIn && !_signedIn) {
    notice.reason = NOT_SIGNED_IN;
  } else {
    notice.reason = work(notice);
  }
  if (notice.reason.empty()) {
    if (succeeded) notify(succeeded, std::move(notice));
  } else {
    notify(failed, std::move(notice));
  }
}

void GameServiceExtension::signIn() {
  // A hanging sign-in is recorded but gets no answer. A forced failure takes precedence and falls
  // through to request(), where it is used up; a player already signed in is answered as well.
  if (_instance && !_nextFailure && !_signedIn && _script.signIn == SandboxSettings::SignIn::Hang) {
    _calls.emplace_back("signIn");
    return;
  }
  request("signIn", SIGNED_IN, SIGN_IN_FAILED, {}, [this](GameServiceNotice&) -> std::string {
    if (!_signedIn && _script.signIn == SandboxSettings::SignIn::Fail) return _script.signInFailure;
    // signOut() leaves _playerId in place, so a player who signs in again keeps the same id.
    if (_playerId.empty()) {
      _playerId = UniqueIdGenerator().next();
      save(KEY_PLAYER_ID, _playerId);
    }
    _signedIn = true;
    save(KEY_SIGNED_IN, true);
    PlatformLog::report("Game service: the local player signed in");
    return "";
  }, false);
}

bool GameServiceExtension::isSignedIn() { return _instance && _signedIn; }

std::string GameServiceExtension::playerId() { return isSignedIn() ? _playerId : ""; }

std::string GameServiceExtension::playerName() { return isSignedIn() ? LOCAL_PLAYER_NAME : ""; }

// Works outside request(): it sends no notice and does not use up a forced failure.
void GameServiceExtension::signOut() {
  if (!_instance) return;
  _calls.emplace_back("signOut");
  _signedIn = false;
  save(KEY_SIGNED_IN, false);
}

// Keeps the best score per leaderboard. The notice carries the score submitted, which may be worse
// than the one kept.
void GameServiceExtension::submitScore(const std::string& leaderboardId, double score) {
  GameServiceNotice notice;
  notice.id = leaderboardId;
  notice.score = score;
  // The work may capture the id by reference because request() runs it before returning; only the
  // notice is deferred.
  request("submitScore " + leaderboardId, SCORE_SUBMITTED, SCORE_FAILED, notice,
          [this, &leaderboardId, score](GameServiceNotice&) -> std::string {
            const GameServiceLeaderboard* leaderboard = _catalogue.leaderboard(leaderboardId);
            if (!leaderboard || !std::isfinite(score)) return leaderboard ? "The score is not a number" : unknown(leaderboardId);
            const auto best = _bestScores.find(leaderboardId);
            const bool larger = leaderboard->scoreOrder == GameServiceLeaderboard::ORDER_LARGER_IS_BETTER;
            // A score that is no improvement still succeeds but changes nothing. With 1000 kept
            // and larger being better, 900 and 1000 are both ignored, so a tie keeps its first
            // timestamp.
            if (best != _bestScores.end() && (larger ? score <= best->second.score : score >= best->second.score)) return "";
            _bestScores[leaderboardId] = {score, static_cast<double>(nowMs())};
            save(key("score", leaderboardId), score);
            save(key("scoreTime", leaderboardId), _bestScores[leaderboardId].timestamp);
            return "";
          });
}

// The time span goes only into the call record; each span gets the same best score. A known
// leaderboard without a score succeeds with an empty list.
void GameServiceExtension::loadScores(const std::string& leaderboardId, int timeSpan) {
  GameServiceNotice notice;
  notice.id = leaderboardId;
  request("loadScores " + leaderboardId + " " + std::to_string(timeSpan), SCORES_LOADED, SCORES_FAILED, notice,
          [this, &leaderboardId](GameServiceNotice& answer) -> std::string {
            if (!_catalogue.leaderboard(leaderboardId)) return unknown(leaderboardId);
            const auto best = _bestScores.find(leaderboardId);
            if (best == _bestScores.end()) return "";
            // The local player is the only entry, hence rank 1. The displayed score is rounded to
            // a whole number, halves away from zero: 1234.5 shows as "1235", while the numeric
            // score keeps its fraction.
            GameServiceScore score{best->second.score, 1, _playerId, "1", std::to_string(std::llround(best->second.score)),
                                   LOCAL_PLAYER_NAME, best->second.timestamp};
            answer.scores.push_back(std::move(score));
            return "";
          });
}

void GameServiceExtension::loadLeaderboards() {
  request("loadLeaderboards", LEADERBOARDS_LOADED, LEADERBOARDS_FAILED, {}, [this](GameServiceNotice& answer) {
    answer.leaderboards = _catalogue.leaderboards();
    return std::string();
  });
}

// Success and failure share one event, so a listener tells them apart by the notice's reason. An
// id not in the catalogue is no failure here: it is logged as having no score.
void GameServiceExtension::showLeaderboard(const std::string& leaderboardId) {
  request("showLeaderboard " + leaderboardId, LEADERBOARD_VIEW_CLOSED, LEADERBOARD_VIEW_CLOSED, {},
          [this, &leaderboardId](GameServiceNotice&) {
            const auto best = _bestScores.find(leaderboardId);
            PlatformLog::report("Leaderboard view " + leaderboardId + ": " +
                                (best == _bestScores.end() ? std::string("no score") : std::to_string(best->second.score)));
            return std::string();
          });
}

void GameServiceExtension::logAchievementsView() {
  PlatformLog::report("Achievements view:");
  for (const GameServiceAchievement& achievement : _achievements) {
    // Hidden achievements are listed without their name, so the log does not give them away.
    if (achievement.state == GameServiceAchievement::STATE_HIDDEN) {
      PlatformLog::report("  (hidden)");
      continue;
    }
    std::string line = "  " + achievement.name + ": ";
    line += achievement.state == GameServiceAchievement::STATE_UNLOCKED ? "unlocked" : "locked";
    if (achievement.type == GameServiceAchievement::TYPE_INCREMENTAL)
      line += " " + std::to_string(achievement.currentSteps) + "/" + std::to_string(achievement.totalSteps);
    PlatformLog::report(line);
  }
}

void GameServiceExtension::showAchievements() {
  request("showAchievements", ACHIEVEMENTS_VIEW_CLOSED, ACHIEVEMENTS_VIEW_CLOSED, {}, [this](GameServiceNotice&) {
    logAchievementsView();
    return std::string();
  });
}

// Unlocking fills the steps up to the total, which keeps an incremental achievement consistent; a
// standard one stays at 0. A repeated unlock succeeds and keeps the first timestamp.
void GameServiceExtension::unlock(const std::string& id) {
  GameServiceNotice notice;
  notice.id = id;
  request("unlock " + id, UNLOCKED, UNLOCK_FAILED, notice, [this, &id](GameServiceNotice&) -> std::string {
    GameServiceAchievement* found = achievement(id);
    if (!found) return unknown(id);
    if (found->state == GameServiceAchievement::STATE_UNLOCKED) return "";
    found->state = GameServiceAchievement::STATE_UNLOCKED;
    found->currentSteps = found->totalSteps;
    found->lastUpdated = static_cast<double>(nowMs());
    saveAchievement(*found);
    return "";
  });
}

// Returns the failure reason, or an empty string on success. The arguments are checked before the
// state, so 0 steps fail even on an unlocked achievement, whereas valid steps on it succeed
// without effect.
std::string GameServiceExtension::incrementBy(const std::string& id, int steps) {
  GameServiceAchievement* found = achievement(id);
  if (!found) return unknown(id);
  if (found->type != GameServiceAchievement::TYPE_INCREMENTAL) return "Not an incremental achievement: " + id;
  if (steps <= 0) return "Steps must be above 0";
  if (found->state == GameServiceAchievement::STATE_UNLOCKED) return "";
  // Added in 64 bits so that a huge step count cannot overflow, then capped: 25 of 27 plus 5 gives
  // 27 and unlocks below.
  found->currentSteps = static_cast<int>(std::min<std::int64_t>(found->totalSteps, std::int64_t{found->currentSteps} + steps));
  if (found->currentSteps == found->totalSteps) found->state = GameServiceAchievement::STATE_UNLOCKED;
  else if (found->state == GameServiceAchievement::STATE_HIDDEN) found->state = GameServiceAchievement::STATE_REVEALED;
  found->lastUpdated = static_cast<double>(nowMs());
  saveAchievement(*found);
  return "";
}

void GameServiceExtension::increment(const std::string& id, int steps) {
  GameServiceNotice notice;
  notice.id = id;
  request("increment " + id + " " + std::to_string(steps), INCREMENTED, INCREMENT_FAILED, notice,
          [this, &id, steps](GameServiceNotice&) { return incrementBy(id, steps); });
}

// Only a hidden achievement changes. An unlocked one counts as success and must not fall back to
// revealed. The update time is left as it was.
void GameServiceExtension::reveal(const std::string& id) {
  GameServiceNotice notice;
  notice.id = id;
  request("reveal " + id, REVEALED, REVEAL_FAILED, notice, [this, &id](GameServiceNotice&) -> std::string {
    GameServiceAchievement* found = achievement(id);
    if (!found) return unknown(id);
    if (found->state != GameServiceAchievement::STATE_HIDDEN) return "";
    found->state = GameServiceAchievement::STATE_REVEALED;
    saveAchievement(*found);
    return "";
  });
}

void GameServiceExtension::loadAchievements() {
  request("loadAchievements", ACHIEVEMENTS_LOADED, ACHIEVEMENTS_FAILED, {}, [this](GameServiceNotice& answer) {
    // A copy taken at the time of the request: progress made before the notice arrives is not in
    // it.
    answer.achievements = _achievements;
    return std::string();
  });
}

}  // namespace pelloria::platform
