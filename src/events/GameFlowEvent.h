#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// Requests to the screen director, which owns the flow of screens and popups. All but
// POPUP_DISAPPEAR_COMPLETE and GAME_SERVICE_STATUS_UPDATED travel on the event bus.
// The argument order is bubbles before data, unlike GameEvent.
class GameFlowEvent : public platform::Event {
 public:
  static constexpr const char* OPEN_GAME_PANEL = "openGamePanel";
  static constexpr const char* OPEN_INTRO_PANEL = "openIntroPanel";
  static constexpr const char* OPEN_LEVEL_SELECT_PANEL = "openLevelSelectPanel";
  static constexpr const char* OPEN_CREDITS_POPUP = "openCreditsPopup";
  static constexpr const char* OPEN_ERROR_POPUP = "openErrorPopup";
  static constexpr const char* OPEN_GAME_OVER_POPUP = "openGameOverPopup";
  static constexpr const char* OPEN_GET_COINS_POPUP = "openGetCoinsPopup";
  static constexpr const char* OPEN_GET_LIVES_POPUP = "openGetLivesPopup";
  static constexpr const char* OPEN_HARD_MODE_UNLOCKED_POPUP = "openHardModeUnlockedPopup";
  static constexpr const char* OPEN_LAST_USER_EXPERIENCE_POPUP = "openLastUserExperiencePopup";
  static constexpr const char* OPEN_OPTIONS_POPUP = "openOptionsPopup";
  static constexpr const char* OPEN_OUT_OF_MOVES_POPUP = "openOutOfMovesPopup";
  static constexpr const char* CLOSE_GAME_PANEL = "closeGamePanel";
  static constexpr const char* CLOSE_INTRO_PANEL = "closeIntroPanel";
  static constexpr const char* CLOSE_LEVEL_SELECT_PANEL = "closeLevelSelectPanel";
  static constexpr const char* CLOSE_OUT_OF_MOVES_POPUP = "closeOutOfMovesPopup";
  static constexpr const char* POPUP_DISAPPEAR_COMPLETE = "popupDisappearComplete";
  static constexpr const char* GAME_SERVICE_STATUS_UPDATED = "gameServiceStatusUpdated";
  static constexpr const char* OPTIONS_POPUP_LEVELS_CLICKED = "optionsPopupLevelsClicked";
  static constexpr const char* OPTIONS_POPUP_RESUME_CLICKED = "optionsPopupResumeClicked";
  static constexpr const char* ATTEMPT_TO_PLAY_AD = "attemptToPlayAd";
  static constexpr const char* BACK_BUTTON_PRESSED = "backButtonPressed";

  // Data of OPEN_ERROR_POPUP: the analytics page name of the error and the text to show.
  struct ErrorReport {
    std::string reason;
    std::string message;
  };
  // Data of ATTEMPT_TO_PLAY_AD: the ad mediator's ad kind; the callback, when given, runs once
  // an interstitial has finished.
  struct AdRequest {
    std::string type;
    std::function<void()> callback;
  };
  // Data of POPUP_DISAPPEAR_COMPLETE: the popup whose disappear animation ended.
  struct PopupDisappeared {
    std::shared_ptr<platform::EventDispatcher> popup;
  };

  explicit GameFlowEvent(std::string type, bool bubbles = false, std::any data = {});
};

}  // namespace pelloria
