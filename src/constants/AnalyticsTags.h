/*
 * Fixes the texts under which screens, popups, button clicks and gameplay moments are reported, so
 * that callers share one spelling. Several match the names in PanelNames and others differ, so the
 * two sets cannot stand in for each other.
 */
#pragma once

namespace pelloria {

// Names of the page views and custom events the game sends to the analytics service.
class AnalyticsTags {
 public:
  // The one constant here without the PAGE_ prefix.
  static constexpr const char* CONTENT_COMPLETE = "ContentComplete";
  static constexpr const char* PAGE_GAME_PANEL = "GamePanel";
  static constexpr const char* PAGE_INTRO_PANEL = "IntroPanel";
  static constexpr const char* PAGE_LEVEL_SELECT_PANEL = "LevelSelectPanel";
  // The text keeps a lower-case "page" prefix, as PAGE_LAST_USER_EXPERIENCE_POPUP does, while the
  // other PAGE_ constants leave it out. The panel itself is named "creditsPopup", so a tag cannot
  // be built from the panel name by one rule.
  static constexpr const char* PAGE_CREDITS_POPUP = "pageCreditsPopup";
  // The error popup has a single panel name but two tags, one for each cause.
  static constexpr const char* PAGE_ERROR_POPUP_GAME_SERVICES_FAILED = "ErrorPopup_GameServicesFailed";
  static constexpr const char* PAGE_ERROR_POPUP_PURCHASE_FAILED = "ErrorPopup_PurchaseFailed";
  static constexpr const char* PAGE_EXPLAIN_GIFT_ICON_POPUP = "ExplainGiftIconPopup";
  static constexpr const char* PAGE_GET_LIVES_POPUP = "GetLivesPopup";
  static constexpr const char* PAGE_GET_COINS_POPUP = "GetCoinsPopup";
  static constexpr const char* PAGE_LAST_USER_EXPERIENCE_POPUP = "pageLastUserExperiencePopup";
  static constexpr const char* PAGE_OPTIONS_POPUP = "OptionsPopup";
  static constexpr const char* PAGE_QUIT_CONFIRM_POPUP = "QuitConfirmPopup";
  static constexpr const char* PAGE_RATE_GAME_POPUP = "RateGamePopup";
  // The store and more-games tags carry the popup they were opened from, so one destination is
  // counted apart for each origin.
  static constexpr const char* PAGE_GAME_STORE_PAGE_FROM_RATE_GAME_POPUP = "GameStorePageFromRateGamePopup";
  static constexpr const char* PAGE_GAME_STORE_PAGE_FROM_LUE_POPUP = "GameStorePageFromLUEPopup";
  static constexpr const char* PAGE_MORE_GAMES_PAGE_FROM_CREDITS_POPUP = "MoreGamesPageFromCreditsPopup";
  static constexpr const char* PAGE_MORE_GAMES_PAGE_FROM_LUE_POPUP = "MoreGamesPageFromLUEPopup";
  // From here on the tags name clicks and events rather than screens, though they keep the PAGE_
  // prefix.
  static constexpr const char* PAGE_BUY_COINS_BUTTON_CLICKED = "BuyCoinsButtonClicked";
  static constexpr const char* PAGE_COINS_DISPLAY_BUY_BUTTON_CLICKED = "CoinsDisplayBuyButtonClicked";
  static constexpr const char* PAGE_REFILL_LIVES_BUTTON_CLICKED = "RefillLivesButtonClicked";
  static constexpr const char* PAGE_WATCH_AD_FOR_COINS_BUTTON_CLICKED = "WatchAdForCoinsButtonClicked";
  static constexpr const char* PAGE_AD_PLACEMENT_POTENTIAL = "AdPlacementPotential";
  static constexpr const char* PAGE_AD_PLACEMENT_FILLED = "AdPlacementFilled";
  static constexpr const char* PAGE_BUY_EXTRA_MOVES_ATTEMPT = "BuyExtraMovesAttempt";
  static constexpr const char* PAGE_OUT_OF_MOVES = "OutOfMoves";
  static constexpr const char* PAGE_BUY_EXTRA_MOVES = "BuyExtraMoves";
  static constexpr const char* PAGE_GAME_SERVICES_AUTHORIZATION_FAILED = "GameServicesAuthorizationFailed";
};

}  // namespace pelloria
