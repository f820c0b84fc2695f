#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

class LevelData;

// The game layer's events. Listeners read only the type and the data: the same type may also
// arrive as a plain Event built by a dispatch-with call. Note the argument order, data before
// bubbles, unlike GameFlowEvent.
class GameEvent : public platform::Event {
 public:
  static constexpr const char* FUE_NEXT_BUTTON_CLICKED = "fueNextButtonClicked";
  static constexpr const char* MERGE_CHART_OPENED = "mergeChartOpened";
  static constexpr const char* NUM_MOVES_MADE_CHANGED = "numMovesMadeChanged";
  static constexpr const char* POST_GAME_PARTY_ENDED = "postGamePartyEnded";
  static constexpr const char* SCORE_CHANGED = "scoreChanged";
  static constexpr const char* LEVEL_BUTTON_CLICKED = "levelButtonClicked";
  static constexpr const char* LEVEL_SELECTED = "levelSelected";
  static constexpr const char* REQUEST_SAVE_DATA = "requestSaveData";
  static constexpr const char* COINS_DISPLAY_CLICKED = "coinsDisplayClicked";
  static constexpr const char* BUY_COINS_BUTTON_CLICKED = "buyCoinsButtonClicked";
  static constexpr const char* ON_CLOSE_GET_COINS_POPUP = "onCloseGetCoinsPopup";
  static constexpr const char* NUM_HARD_CURRENCY_CHANGED = "numHardCurrencyChanged";
  static constexpr const char* WATCH_AD_FOR_COINS_BUTTON_CLICKED = "watchAdForCoinsButtonClicked";
  static constexpr const char* PLAYER_JUST_EARNED_CURRENCY_FROM_OPT_IN_AD = "playerJustEarnedCurrencyFromOptInAd";
  static constexpr const char* SHOW_INTERSTITIAL_AD = "showInterstitialAd";
  static constexpr const char* BUY_EXTRA_MOVES_ATTEMPT = "buyExtraMovesAttempt";
  static constexpr const char* BUY_EXTRA_MOVES_FAILED = "buyExtraMovesFailed";
  static constexpr const char* BUY_EXTRA_MOVES_SUCCESS = "buyExtraMovesSuccess";
  static constexpr const char* BUY_EXTRA_MOVES_DECLINED = "buyExtraMovesDeclined";
  static constexpr const char* ADD_EXTRA_MOVES = "addExtraMoves";
  static constexpr const char* PLAYER_JUST_REFILLED_LIVES = "playerJustRefilledLives";

  // Data of FUE_NEXT_BUTTON_CLICKED, after the step was advanced.
  struct FUEStep {
    int currentFUESection = 0;
    int currentFUEStep = 0;
  };
  // Data of LEVEL_BUTTON_CLICKED and LEVEL_SELECTED.
  struct LevelChoice {
    std::shared_ptr<LevelData> levelData;
  };
  // Data of BUY_COINS_BUTTON_CLICKED and WATCH_AD_FOR_COINS_BUTTON_CLICKED: the pressed button.
  struct ButtonPress {
    std::shared_ptr<platform::EventDispatcher> button;
  };
  // Data of BUY_EXTRA_MOVES_SUCCESS and ADD_EXTRA_MOVES.
  struct ExtraMoves {
    int moves = 0;
  };

  explicit GameEvent(std::string type, std::any data = {}, bool bubbles = false);

  std::shared_ptr<GameEvent> clone() const;
};

}  // namespace pelloria
