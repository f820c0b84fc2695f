#pragma once

#include <any>
#include <map>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// An outcome of the game service, dispatched on the provider. Its data holds exactly the keys
// that its type sends (KEY_...), each event a fresh map; the message is "" unless said.
class GameServiceEvent : public platform::Event {
 public:
  using Data = std::map<std::string, std::any, std::less<>>;

  static constexpr const char* AUTH_SUCCEEDED = "auth_succeeded";  // playerID; "Auth succeeded!"
  static constexpr const char* AUTH_FAILED = "auth_failed";  // "Auth failed!" and the reason
  static constexpr const char* ACHIEVEMENT_REPORT_SUCCEEDED = "achievement_report_succeeded";  // achievementID
  static constexpr const char* ACHIEVEMENT_RESET_SUCCEEDED = "achievement_reset_succeeded";
  // errorID; a failed increment adds achievementID and the reason as message
  static constexpr const char* ACHIEVEMENT_REPORT_FAILED = "achievement_report_failed";
  static constexpr const char* ACHIEVEMENT_RESET_FAILED = "achievement_reset_failed";
  static constexpr const char* ACHIEVEMENT_DATA_LOADED = "achievement_data_loaded";  // data: AchievementList
  static constexpr const char* ACHIEVEMENT_PROGRESS_LOADED = "achievement_progress_loaded";
  static constexpr const char* ACHIEVEMENT_DATA_FAILED = "achievement_data_failed";  // errorID
  static constexpr const char* ACHIEVEMENT_PROGRESS_FAILED = "achievement_progress_failed";
  static constexpr const char* ACHIEVEMENT_REVEAL_SUCCEEDED = "achievement_reveal_succeeded";  // achievementID
  static constexpr const char* ACHIEVEMENT_REVEAL_FAILED = "achievement_reveal_failed";  // errorID
  static constexpr const char* ACHIEVEMENTS_VIEW_OPENED = "achievements_view_opened";
  static constexpr const char* ACHIEVEMENTS_VIEW_CLOSED = "achievements_view_closed";
  static constexpr const char* SCORE_REPORT_SUCCEEDED = "score_report_succeeded";  // score, leaderBoardID
  static constexpr const char* SCORE_REPORT_FAILED = "score_report_failed";  // score, errorID, leaderBoardID
  static constexpr const char* SCORES_FAILED = "scores_failed";  // errorID
  static constexpr const char* SCORES_LOADED = "scores_loaded";  // data: ScoreList
  static constexpr const char* FRIEND_REQUEST_VIEW_OPENED = "friend_request_view_opened";
  static constexpr const char* FRIEND_REQUEST_VIEW_CLOSED = "friend_request_view_closed";
  static constexpr const char* FRIENDS_LOADED = "friends_loaded";
  static constexpr const char* FRIENDS_FAILED = "friends_failed";
  static constexpr const char* CHALLENGE_VIEW_OPENED = "challenge_view_opened";
  static constexpr const char* CHALLENGE_VIEW_CLOSED = "challenge_view_closed";
  static constexpr const char* CHALLENGE_RECEIVED = "challenge_received";
  static constexpr const char* CHALLENGE_SELECTED = "challenge_selected";
  static constexpr const char* LOCAL_CHALLENGE_COMPLETED = "local_challenge_completed";
  static constexpr const char* REMOTE_CHALLENGE_COMPLETED = "remote_challenge_completed";
  static constexpr const char* LEADERBOARD_DATA_LOADED = "leaderboard_data_loaded";  // data: LeaderboardList
  static constexpr const char* LEADERBOARD_DATA_FAILED = "leaderboard_data_failed";  // errorID
  static constexpr const char* LEADERBOARD_VIEW_OPENED = "leaderboard_view_opened";
  static constexpr const char* LEADERBOARD_VIEW_CLOSED = "leaderboard_view_closed";
  static constexpr const char* PLAYER_DATA_LOADED = "player_data_loaded";
  static constexpr const char* PLAYER_DATA_FAILED = "player_data_failed";
  static constexpr const char* PLAYER_PHOTO_LOADED = "player_photo_loaded";

  // Texts, but for "score" (a double) and "data" (a list of shared records).
  static constexpr const char* KEY_PLAYER_ID = "playerID";
  static constexpr const char* KEY_ACHIEVEMENT_ID = "achievementID";
  static constexpr const char* KEY_LEADERBOARD_ID = "leaderBoardID";
  static constexpr const char* KEY_ERROR_ID = "errorID";
  static constexpr const char* KEY_SCORE = "score";
  static constexpr const char* KEY_DATA = "data";

  explicit GameServiceEvent(std::string type, Data data = {}, std::string message = {}, bool bubbles = false,
                            bool cancelable = false)
      : platform::Event(std::move(type), bubbles, cancelable, std::move(data)), _message(std::move(message)) {}

  const Data& values() const { return std::any_cast<const Data&>(data()); }
  // The text under key, or "" when there is none.
  std::string text(const std::string& key) const {
    const auto found = values().find(key);
    const auto* value = found == values().end() ? nullptr : std::any_cast<std::string>(&found->second);
    return value ? *value : std::string();
  }
  const std::string& message() const { return _message; }

 private:
  std::string _message;
};

}  // namespace pelloria
