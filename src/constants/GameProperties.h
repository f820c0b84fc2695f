#pragma once

#include <array>
#include <string>

namespace pelloria {

class GameSettings;

// The numbers that tune the game: level count and zones, lives, ads, coins and coin packs.
// Times are milliseconds, compared with the wall clock's epoch milliseconds.
class GameProperties {
 public:
  static constexpr int NUM_LEVELS = 150;
  // Entry z is the first level after zone z.
  static constexpr std::array<int, 6> LEVEL_ZONES = {28, 53, 78, 101, 126, NUM_LEVELS + 1};
  static constexpr int NUM_ZONES = static_cast<int>(LEVEL_ZONES.size());
  static constexpr std::array<int, 2> LEVELS_TO_SHOW_RATE_GAME_POPUP = {24, 48};

  static constexpr int MAX_LIVES = 5;
  static constexpr int TIME_BETWEEN_REGAIN_LIVES = 30 * 60 * 1000;
  static constexpr int LAST_LEVEL_WITH_UNLIMITED_LIVES = 9;

  static constexpr int MIN_LEVEL_NUM_BEFORE_ADS = 8;
  static constexpr double AD_INTERVAL_INTERSTITIAL = 10.0 * 60 * 1000;
  static constexpr double AD_INTERVAL_INTERSTITIAL_AFTER_COIN_PURCHASE = 7.0 * 24 * 60 * 60 * 1000;
  static constexpr double AD_INTERVAL_OPT_IN = 2.0 * 60 * 60 * 1000;
  static constexpr double AD_INTERVAL_RESCUE_LIVES = 2.0 * 60 * 60 * 1000;
  static constexpr int EXTRA_LIVES_EARN_FOR_WATCHING_RESCUE_AD = 1;
  static constexpr int EXTRA_MOVES_EARN_FOR_WATCHING_RESCUE_AD = 2;

  static constexpr int HARD_CURRENCY_STARTING_VALUE = 190;
  static constexpr int HARD_CURRENCY_EARN_FOR_OPT_IN_AD = 20;
  static constexpr int HARD_CURRENCY_COST_FOR_EXTRA_MOVES = 99;
  static constexpr int EXTRA_MOVES_EARN_FOR_HARD_CURRENCY = 3;
  static constexpr int HARD_CURRENCY_COST_FOR_REFILL_LIVES = 99;
  static constexpr std::array<int, 4> HARD_CURRENCY_PURCHASE_VALUES = {100, 600, 2500, 12500};
  static constexpr std::array<double, 4> HARD_CURRENCY_PURCHASE_PRICES = {0.99, 4.99, 19.99, 99.99};

  // Classic scoring stays off in this game: every generation is 1 and the score stays 0.
  inline static bool isClassicScoreSystem = false;
  static constexpr bool IS_ENDLESS_MODE = false;
  static constexpr int NUM_CONSECUTIVE_EXTRA_MOVE_DECLINES_TO_SHOW_MESSAGE = 5;

  // The store pages are settings of the build: secure addresses only, the built-in values the
  // defaults. configure runs at start-up with the other settings.
  static constexpr const char* SETTING_QUORVIA_STORE_LINK = "store.quorviaLink";
  static constexpr const char* SETTING_PELLORIA_STORE_LINK = "store.pelloriaLink";
  static constexpr const char* DEFAULT_QUORVIA_STORE_LINK = "https://play.google.com/store/apps/developer?id=Quorvia";
  static constexpr const char* DEFAULT_PELLORIA_STORE_LINK =
      "https://play.google.com/store/apps/details?id=com.quorvia.pelloria";
  static void configure(const GameSettings& settings);
  static const std::string& QuorviaStoreLink();   // the maker's developer page
  static const std::string& PelloriaStoreLink();  // this game's page
  static constexpr const char* PlatformStoreName = "Google Play";
};

}  // namespace pelloria
