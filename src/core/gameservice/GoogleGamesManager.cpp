/*
 * Turns provider calls into calls on the device's game-service extension, and the extension's
 * notices into GameServiceEvents. initialize has to find a supported extension and attach the
 * listeners first; until then the requests do nothing. Most requests also need a signed-in player,
 * and an answer of true means only that the request was passed on. The outcome arrives as a
 * notice, whose handler updates the kept records where needed and then sends the event. A load
 * replaces the kept achievement, leaderboard or score list that the lookups search. Increments are
 * queued per achievement, so that an answer can be matched to the steps it was asked for.
 */
#include "core/gameservice/GoogleGamesManager.h"

#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "platform/sdk/GameServiceExtension.h"

namespace pelloria {

namespace {

using platform::GameServiceExtension;
using platform::GameServiceNotice;

// Halves go up, also below zero: 2.5 gives floor(3.0) = 3, and -2.5 gives floor(-2.0) = -2.
// reportAchievement and onIncremented both round with it, so the steps asked for and the steps
// recorded agree.
std::int32_t roundHalfUp(double value) { return static_cast<std::int32_t>(std::floor(value + 0.5)); }

// A span that is neither WEEK nor TODAY, an unknown string included, falls through to the all-time
// scores.
int timeSpanCode(const std::string& timeSpan) {
  if (timeSpan == GSTimeSpan::WEEK) return GameServiceExtension::SPAN_WEEKLY;
  if (timeSpan == GSTimeSpan::TODAY) return GameServiceExtension::SPAN_DAILY;
  return GameServiceExtension::SPAN_ALL_TIME;
}

// Linear search by a getter given as a member pointer; the first match wins when ids repeat. A
// list that was never loaded and an id that is not in the list both give null, so the caller
// cannot tell the two apart.
template <typename List, typename Key>
auto findIn(const std::optional<List>& list, const std::string& id, Key key) -> typename List::value_type {
  if (!list) return nullptr;
  const auto found = std::find_if(list->begin(), list->end(), [&](const auto& record) { return ((*record).*key)() == id; });
  return found == list->end() ? nullptr : *found;
}

}  // namespace

std::shared_ptr<GameServiceExtension> GoogleGamesManager::supported() const {
  auto extension = GameServiceExtension::installed();
  return extension && extension->isSupported() ? extension : nullptr;
}

// Without a supported extension it logs and returns with _initialized still false, which keeps the
// later requests away from the null _extension.
void GoogleGamesManager::initialize(const std::shared_ptr<platform::IRuntime>&) {
  _extension = supported();
  if (!_extension) {
    Logger::log(LOG_NOT_SUPPORTED);
    return;
  }
  _extension->create();
  // Pairs each notice type with its handler. A new notice needs a row here as well as a handler,
  // or it never reaches this class.
  static constexpr std::pair<const char*, Handler> HANDLERS[] = {
      {GameServiceExtension::SIGNED_IN, &GoogleGamesManager::onSignedIn},
      {GameServiceExtension::SIGN_IN_FAILED, &GoogleGamesManager::onSignInFailed},
      {GameServiceExtension::SCORE_SUBMITTED, &GoogleGamesManager::onScoreSubmitted},
      {GameServiceExtension::SCORE_FAILED, &GoogleGamesManager::onScoreFailed},
      {GameServiceExtension::UNLOCKED, &GoogleGamesManager::onUnlocked},
      {GameServiceExtension::UNLOCK_FAILED, &GoogleGamesManager::onUnlockFailed},
      {GameServiceExtension::ACHIEVEMENTS_VIEW_CLOSED, &GoogleGamesManager::onAchievementsViewClosed},
      {GameServiceExtension::LEADERBOARD_VIEW_CLOSED, &GoogleGamesManager::onLeaderboardViewClosed},
      {GameServiceExtension::INCREMENTED, &GoogleGamesManager::onIncremented},
      {GameServiceExtension::INCREMENT_FAILED, &GoogleGamesManager::onIncrementFailed},
      {GameServiceExtension::REVEALED, &GoogleGamesManager::onRevealed},
      {GameServiceExtension::REVEAL_FAILED, &GoogleGamesManager::onRevealFailed},
      {GameServiceExtension::ACHIEVEMENTS_LOADED, &GoogleGamesManager::onAchievementsLoaded},
      {GameServiceExtension::ACHIEVEMENTS_FAILED, &GoogleGamesManager::onAchievementsFailed},
      {GameServiceExtension::LEADERBOARDS_LOADED, &GoogleGamesManager::onLeaderboardsLoaded},
      {GameServiceExtension::LEADERBOARDS_FAILED, &GoogleGamesManager::onLeaderboardsFailed},
      {GameServiceExtension::SCORES_LOADED, &GoogleGamesManager::onScoresLoaded},
      {GameServiceExtension::SCORES_FAILED, &GoogleGamesManager::onScoresFailed},
  };
  _listeners.clear();
  for (const auto& [type, handler] : HANDLERS) {
    // The handler is copied into the listener, so the listener does not depend on the loop
    // variable. The cast by reference throws std::bad_any_cast if a notice of these types carries
    // anything but a GameServiceNotice.
    auto listener = platform::makeListener(
        [this, handler = handler](platform::Event& event) {
          (this->*handler)(std::any_cast<const GameServiceNotice&>(event.data()));
        },
        _token);
    _extension->addEventListener(type, listener);
    // The same listener object is kept beside its type, because dispose has to hand both back to
    // remove it.
    _listeners.emplace_back(type, std::move(listener));
  }
  Logger::log("Harness Loaded version: 2.9.0");
  // Set last, once the extension exists and its listeners are attached: a true value is what lets
  // the other methods use _extension without a null check.
  _initialized = true;
}

void GoogleGamesManager::dispose() {
  const auto extension = supported();
  if (!extension) {
    Logger::log(LOG_NOT_SUPPORTED);
    return;
  }
  // The listeners come off before their list is cleared, since the list holds the only references
  // this class has for removing them.
  if (_extension)
    for (const auto& [type, listener] : _listeners) _extension->removeEventListener(type, listener);
  _listeners.clear();
  // With the listeners gone no answer can match these entries; left in place, they would be paired
  // with the answers of a later session.
  _pendingIncrements.clear();
  Logger::log("All listeneres were removed");
  _initialized = false;
}

bool GoogleGamesManager::checkAuthentication() {
  // The order matters: _initialized is tested first, so _extension is not touched while it may be
  // null. Both causes, not initialised and not signed in, log the same message.
  if (_initialized && _extension->isSignedIn()) return true;
  Logger::log(LOG_NOT_LOGGED_IN);
  return false;
}

// Takes data and message by value and moves them into the event, so a handler can give up a whole
// record list without copying it again.
void GoogleGamesManager::send(const char* type, GameServiceEvent::Data data, std::string message) {
  GameServiceEvent event(type, std::move(data), std::move(message));
  dispatchEvent(event);
}

// The flag is ignored. The result comes later through onSignedIn or onSignInFailed; before
// initialisation nothing is asked and no event follows.
void GoogleGamesManager::authenticate(bool) {
  if (!_initialized) return;
  Logger::log("Showing auth ui...");
  _extension->signIn();
}

// The extension takes the leaderboard first and the score second, the reverse of this method's own
// parameters.
bool GoogleGamesManager::submitScore(std::int32_t score, const std::string& leaderboardId) {
  if (!checkAuthentication()) return false;
  _extension->submitScore(leaderboardId, score);
  return true;
}

bool GoogleGamesManager::loadScoreData(const std::string& leaderboardId, const std::string& timeSpan) {
  if (!checkAuthentication()) return false;
  Logger::log("loading scores for category " + leaderboardId);
  _extension->loadScores(leaderboardId, timeSpanCode(timeSpan));
  return true;
}

// The time span is accepted for the interface's sake but has no effect on the view shown.
bool GoogleGamesManager::showLeaderboard(const std::string& leaderboardId, const std::string&) {
  if (!checkAuthentication()) return false;
  _extension->showLeaderboard(leaderboardId);
  return true;
}

bool GoogleGamesManager::loadLeaderboardData() {
  if (!checkAuthentication()) return false;
  Logger::log("loading leaderboard data...");
  _extension->loadLeaderboards();
  return true;
}

// No value means not initialised or not signed in, not an empty id.
std::optional<std::string> GoogleGamesManager::getPlayerId() {
  if (!checkAuthentication()) return std::nullopt;
  return _extension->playerId();
}

bool GoogleGamesManager::showAchievements() {
  if (!checkAuthentication()) return false;
  _extension->showAchievements();
  return true;
}

// The entry is queued before the extension is asked, so it is already there whenever the answer
// comes. onIncremented and onIncrementFailed each take one entry from the front, which relies on
// answers for one achievement arriving in the order asked.
void GoogleGamesManager::askIncrement(const std::string& achievementId, std::int32_t steps,
                                      std::optional<std::int32_t> pending) {
  _pendingIncrements[achievementId].push_back(pending);
  _extension->increment(achievementId, steps);
}

bool GoogleGamesManager::reportAchievement(const std::string& achievementId, double value) {
  if (!_initialized) return false;
  // Full completion is an unlock and needs no loaded record; only a fraction has to be turned into
  // steps.
  if (value >= 1) {
    _extension->unlock(achievementId);
    return true;
  }
  const auto record = getAchievementByID(achievementId);
  // Written as a negated comparison so that NaN is refused along with negative values: NaN fails
  // both this test and the one for 1 above.
  if (!record || !(value >= 0)) return false;
  // The service counts in steps to add, not in a total. With 5 steps in all, 1 done and a value of
  // 0.5, the target is 2.5 rounded to 3, so 2 steps are asked for.
  const std::int32_t steps = roundHalfUp(value * record->_totalSteps) - record->_currentSteps;
  // The service refuses an increment of no steps; the record already holds that much.
  if (steps <= 0) return false;
  // Held apart from _percent until the service confirms; onIncremented then moves it over, so a
  // refused report leaves the visible percentage unchanged.
  record->_tempPercent = value * 100;
  askIncrement(achievementId, steps, std::nullopt);
  return true;
}

bool GoogleGamesManager::reportAchievementProgress(const std::string& achievementId, std::int32_t steps) {
  if (!checkAuthentication() || steps <= 0) return false;
  // The steps go in twice: once as the request and once as the queued entry, which tells
  // onIncremented to add them rather than to use the stored fraction.
  askIncrement(achievementId, steps, steps);
  return true;
}

bool GoogleGamesManager::loadAchievementData() {
  if (!checkAuthentication()) return false;
  Logger::log("Loading achievement data...");
  _extension->loadAchievements();
  return true;
}

bool GoogleGamesManager::revealAchievement(const std::string& achievementId) {
  if (!checkAuthentication()) return false;
  _extension->reveal(achievementId);
  return true;
}

// Returns the kept record itself, not a copy, so a holder sees later progress until a new load
// replaces the list with fresh records.
std::shared_ptr<AchievementData> GoogleGamesManager::getAchievementByID(const std::string& achievementId) const {
  return findIn(_achievements, achievementId, &AchievementData::achievementId);
}

// Searches only the scores of the latest successful load, whatever leaderboard and time span that
// load was for.
std::shared_ptr<ScoreData> GoogleGamesManager::getScoreByPlayerID(const std::string& playerId) const {
  return findIn(_scores, playerId, &ScoreData::playerID);
}

std::shared_ptr<LeaderboardData> GoogleGamesManager::getLeaderboardByID(const std::string& leaderboardId) const {
  return findIn(_leaderboards, leaderboardId, &LeaderboardData::leaderboardID);
}

void GoogleGamesManager::onSignedIn(const GameServiceNotice&) {
  // The player's name and id stay out of the log.
  Logger::log("Auth player: signed in");
  send(GameServiceEvent::AUTH_SUCCEEDED, {{GameServiceEvent::KEY_PLAYER_ID, _extension->playerId()}}, "Auth succeeded!");
}

// The event carries no data; the reason is appended to its message only.
void GoogleGamesManager::onSignInFailed(const GameServiceNotice& notice) {
  Logger::log("Auth failed:" + notice.reason);
  send(GameServiceEvent::AUTH_FAILED, {}, "Auth failed!" + notice.reason);
}

void GoogleGamesManager::onScoreSubmitted(const GameServiceNotice& notice) {
  send(GameServiceEvent::SCORE_REPORT_SUCCEEDED,
       {{GameServiceEvent::KEY_SCORE, notice.score}, {GameServiceEvent::KEY_LEADERBOARD_ID, notice.id}});
}

void GoogleGamesManager::onScoreFailed(const GameServiceNotice& notice) {
  send(GameServiceEvent::SCORE_REPORT_FAILED, {{GameServiceEvent::KEY_SCORE, notice.score},
                                               {GameServiceEvent::KEY_ERROR_ID, notice.reason},
                                               {GameServiceEvent::KEY_LEADERBOARD_ID, notice.id}});
}

// Brings the kept record in line with the unlock without a new load. With no loaded list or an
// unknown id the update is skipped, but the event is still sent.
void GoogleGamesManager::onUnlocked(const GameServiceNotice& notice) {
  if (const auto record = getAchievementByID(notice.id)) {
    record->_currentSteps = record->_totalSteps;
    record->_percent = 100;
    record->_completed = true;
    record->_isHidden = false;
    record->_lastUpdated = static_cast<double>(_extension->nowMs());
  }
  send(GameServiceEvent::ACHIEVEMENT_REPORT_SUCCEEDED, {{GameServiceEvent::KEY_ACHIEVEMENT_ID, notice.id}});
}

// Carries the reason alone, so a receiver cannot read from this event which achievement failed,
// unlike the one onIncrementFailed sends.
void GoogleGamesManager::onUnlockFailed(const GameServiceNotice& notice) {
  send(GameServiceEvent::ACHIEVEMENT_REPORT_FAILED, {{GameServiceEvent::KEY_ERROR_ID, notice.reason}});
}

void GoogleGamesManager::onAchievementsViewClosed(const GameServiceNotice&) {
  send(GameServiceEvent::ACHIEVEMENTS_VIEW_CLOSED);
}

void GoogleGamesManager::onLeaderboardViewClosed(const GameServiceNotice&) {
  send(GameServiceEvent::LEADERBOARD_VIEW_CLOSED);
}

void GoogleGamesManager::onIncremented(const GameServiceNotice& notice) {
  Logger::log("achievement report success:" + notice.id);
  auto& pending = _pendingIncrements[notice.id];
  // The front entry is copied out before it is popped, as the reference would dangle afterwards.
  // It is taken even when no record is loaded, so that the queue stays in step with the answers.
  const std::optional<std::int32_t> steps = pending.empty() ? std::nullopt : pending.front();
  if (!pending.empty()) pending.pop_front();
  if (const auto record = getAchievementByID(notice.id)) {
    if (steps) {
      // Capped at the total: 8 of 10 steps plus 5 gives min(10, 13) = 10, hence 100 percent.
      record->_currentSteps = std::min(record->_totalSteps, record->_currentSteps + *steps);
      record->_percent = 100.0 * record->_currentSteps / record->_totalSteps;
    } else {
      record->_percent = record->_tempPercent;
      record->_tempPercent = 0;
      // Works back from the confirmed percentage to the steps: 50 percent of 5 steps is 2.5,
      // rounded to 3, the same target that reportAchievement computed.
      record->_currentSteps = roundHalfUp(record->_percent * record->_totalSteps / 100);
    }
  }
  send(GameServiceEvent::ACHIEVEMENT_REPORT_SUCCEEDED, {{GameServiceEvent::KEY_ACHIEVEMENT_ID, notice.id}});
}

void GoogleGamesManager::onIncrementFailed(const GameServiceNotice& notice) {
  Logger::log("achievement report failed:msg=" + notice.reason + ",ach=" + notice.id);
  auto& pending = _pendingIncrements[notice.id];
  // A refused increment also uses up its entry; otherwise the next success would be credited with
  // these steps. The record's steps and percentage are left alone.
  if (!pending.empty()) pending.pop_front();
  send(GameServiceEvent::ACHIEVEMENT_REPORT_FAILED,
       {{GameServiceEvent::KEY_ERROR_ID, notice.reason}, {GameServiceEvent::KEY_ACHIEVEMENT_ID, notice.id}}, notice.reason);
}

void GoogleGamesManager::onRevealed(const GameServiceNotice& notice) {
  Logger::log("achievement reveal success:" + notice.id);
  send(GameServiceEvent::ACHIEVEMENT_REVEAL_SUCCEEDED, {{GameServiceEvent::KEY_ACHIEVEMENT_ID, notice.id}});
}

void GoogleGamesManager::onRevealFailed(const GameServiceNotice& notice) {
  send(GameServiceEvent::ACHIEVEMENT_REVEAL_FAILED, {{GameServiceEvent::KEY_ERROR_ID, notice.reason}});
}

// Builds new records instead of updating the old ones, so any progress kept only in the old
// records is dropped in favour of what the service reports.
void GoogleGamesManager::onAchievementsLoaded(const GameServiceNotice& notice) {
  AchievementList list;
  for (const platform::GameServiceAchievement& from : notice.achievements) {
    auto record = std::make_shared<AchievementData>(from.name, from.id, from.description);
    record->_lastUpdated = from.lastUpdated;
    record->_completed = from.state == platform::GameServiceAchievement::STATE_UNLOCKED;
    record->_isHidden = from.state == platform::GameServiceAchievement::STATE_HIDDEN;
    record->_type = from.type;
    record->_currentSteps = from.currentSteps;
    // A total of zero is replaced by 100, which keeps the divisions here and in onIncremented from
    // dividing by zero. With 5 of 20 steps the percentage is 25.
    record->_totalSteps = from.totalSteps == 0 ? 100 : from.totalSteps;
    record->_percent = 100.0 * record->_currentSteps / record->_totalSteps;
    list.push_back(std::move(record));
  }
  // Copied before the list is moved into the event. The copy shares the records, so the receiver
  // and the lookups see the same objects.
  _achievements = list;
  send(GameServiceEvent::ACHIEVEMENT_DATA_LOADED, {{GameServiceEvent::KEY_DATA, std::move(list)}});
}

void GoogleGamesManager::onAchievementsFailed(const GameServiceNotice& notice) {
  send(GameServiceEvent::ACHIEVEMENT_DATA_FAILED, {{GameServiceEvent::KEY_ERROR_ID, notice.reason}});
}

// Replaces the whole kept list, then sends the same shared records; an empty answer leaves a
// loaded but empty list.
void GoogleGamesManager::onLeaderboardsLoaded(const GameServiceNotice& notice) {
  LeaderboardList list;
  for (const platform::GameServiceLeaderboard& from : notice.leaderboards) {
    auto record = std::make_shared<LeaderboardData>(from.name, from.id);
    record->_scoreOrder = from.scoreOrder;
    list.push_back(std::move(record));
  }
  _leaderboards = list;
  send(GameServiceEvent::LEADERBOARD_DATA_LOADED, {{GameServiceEvent::KEY_DATA, std::move(list)}});
}

void GoogleGamesManager::onLeaderboardsFailed(const GameServiceNotice& notice) {
  send(GameServiceEvent::LEADERBOARD_DATA_FAILED, {{GameServiceEvent::KEY_ERROR_ID, notice.reason}});
}

// Each load overwrites the previous scores, also those of another leaderboard, so a receiver that
// needs both has to keep the event's list.
void GoogleGamesManager::onScoresLoaded(const GameServiceNotice& notice) {
  ScoreList list;
  for (const platform::GameServiceScore& from : notice.scores) {
    auto record = std::make_shared<ScoreData>(from.score, from.rank, from.playerId);
    record->_displayRank = from.displayRank;
    record->_displayScore = from.displayScore;
    record->_playerName = from.playerName;
    record->_timestamp = from.timestamp;
    list.push_back(std::move(record));
  }
  _scores = list;
  send(GameServiceEvent::SCORES_LOADED, {{GameServiceEvent::KEY_DATA, std::move(list)}});
}

// The scores of the last successful load stay in place and can still be looked up.
void GoogleGamesManager::onScoresFailed(const GameServiceNotice& notice) {
  send(GameServiceEvent::SCORES_FAILED, {{GameServiceEvent::KEY_ERROR_ID, notice.reason}});
}

}  // namespace pelloria
