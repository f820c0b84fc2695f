/*
 * Gives each screen and popup one shared name, so that the code registering it and the code
 * opening it cannot drift apart in spelling.
 */
#pragma once

namespace pelloria {

// The names under which the screen director registers and opens each screen and popup.
class PanelNames {
 public:
  static constexpr const char* GAME_PANEL = "GamePanel";
  static constexpr const char* INTRO_PANEL = "IntroPanel";
  static constexpr const char* LEVEL_SELECT_PANEL = "LevelSelectPanel";
  // This text and that of LAST_USER_EXPERIENCE_POPUP begin in lower case, unlike the others. Use
  // the constant rather than typing the name, as a text comparison would tell "CreditsPopup" from
  // "creditsPopup".
  static constexpr const char* CREDITS_POPUP = "creditsPopup";
  static constexpr const char* ERROR_POPUP = "ErrorPopup";
  static constexpr const char* GAME_OVER_POPUP = "GameOverPopup";
  static constexpr const char* GET_COINS_POPUP = "GetCoinsPopup";
  static constexpr const char* GET_LIVES_POPUP = "GetLivesPopup";
  static constexpr const char* GOAL_BANNER_POPUP = "GoalBannerPopup";
  static constexpr const char* HARD_MODE_UNLOCKED_POPUP = "HardModeUnlockedPopup";
  static constexpr const char* LAST_USER_EXPERIENCE_POPUP = "lastUserExperiencePopup";
  static constexpr const char* OPTIONS_POPUP = "OptionsPopup";
  static constexpr const char* OUT_OF_MOVES_POPUP = "OutOfMovesPopup";
  static constexpr const char* QUIT_CONFIRM_POPUP = "QuitConfirmPopup";
  static constexpr const char* RATE_GAME_POPUP = "RateGamePopup";
};

}  // namespace pelloria
