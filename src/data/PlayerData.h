#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "constants/GameProperties.h"
#include "core/data/IPersistentData.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class INotificationManager;
class IPersistentDataManager;
class IQorEventBus;

// The player's economy outside the levels: coins, lives, ad cool-downs, purchase totals and
// the game-service sign-in choice. Lives and cool-downs are computed from time stamps on the
// wall clock when asked; nothing here runs a timer. Every change of a stored field is saved
// at once as one JSON text, except through setNumCurrency and
// setNumConsecutiveExtraMovesDeclines, whose callers save.
class PlayerData : public platform::EventDispatcher, public IPersistentData {
 public:
  static constexpr const char* SAVE_KEY = "playerData";
  static constexpr int NUM_AD_TYPES = 4;

  struct Services {
    std::shared_ptr<IPersistentDataManager> persistentDataManager;
    std::shared_ptr<IQorEventBus> eventBus;
    // Asked at each use: the game installs the real notification manager after start-up.
    std::function<std::shared_ptr<INotificationManager>()> notificationManager;
    std::function<double()> wallClock;  // milliseconds since the epoch
    std::function<double()> random;     // uniform in [0, 1)
  };

  // Loads the stored record. A member of the wrong kind takes a new player's value and the rest
  // is kept; a record that cannot be read at all gives way to a new player's defaults.
  explicit PlayerData(Services services);
  ~PlayerData() override;

  void save();

  void buildDefault() override;
  RecordReading parseData(const nlohmann::ordered_json& data) override;
  nlohmann::ordered_json toJson() const override;

  // Lives
  bool isLivesSystemActive() const;
  int getNumLivesLeft() const;
  // The part of a 30-minute period left; a whole number of periods ahead gives 0.
  double getTimeUntilNextLife() const;
  double timestampWhenLivesFull() const { return _record.timestampWhenLivesFull; }
  // True when a life was taken: never while the lives system is off.
  bool loseALife();
  void addLives(int numLives);
  void onResetGame();  // a level starts

  // Coins
  int numCurrency() const { return _record.numCurrency; }
  void setNumCurrency(int value);
  bool hasEnoughCurrencyToBuyExtraMoves() const;
  bool hasEnoughCurrencyToRefillLives() const;
  // A coin pack bought but not yet credited: saved before its consumption is asked for, so a
  // consumption that ends unheard is still credited once.
  struct PendingOrder {
    std::string orderId;
    std::string itemId;
    bool operator==(const PendingOrder&) const = default;
  };
  // Credits a pack; with an order id, the same save takes that order off the pending ones.
  void onPlayerEarnCurrencyFromPurchase(double price, int numCoins, const std::optional<std::string>& orderId = std::nullopt);
  // Oldest first.
  const std::vector<PendingOrder>& pendingOrders() const { return _record.pendingOrders; }
  // Saved at once; an order already pending is kept once.
  void addPendingOrder(PendingOrder order);
  void onPlayerEarnCurrencyFromOptInAd();
  void onBuyExtraMoves();
  void buyRefillLives();
  double amountSpentInLifetime() const { return _record.amountSpentInLifetime; }
  int numPurchasesMadeInLifetime() const { return _record.numPurchasesMadeInLifetime; }
  double timestampPurchasedCoins() const { return _record.timestampPurchasedCoins; }

  // Ads, by the slots of AdTypes
  void onPlayerWatchInterstitialAd();
  void onPlayerWatchRescueLivesAd();
  bool canWatchOptInAd() const;
  bool canWatchInterstitialAd() const;
  bool canWatchRescueLivesAd() const;
  bool canWatchRescueMovesAd() const;
  void randomizeNumLevelsLostUntilRescueMovesAd();
  int numLevelsLostUntilRescueMovesAd() const { return _numLevelsLostUntilRescueMovesAd; }
  void setNumLevelsLostUntilRescueMovesAd(int value) { _numLevelsLostUntilRescueMovesAd = value; }
  double getTimestampLastWatchedAd(int adType) const;  // 0 for a slot that does not exist

  // Progress and settings
  int highestLevelAccessible() const { return _highestLevelAccessible; }
  void setHighestLevelAccessible(int value) { _highestLevelAccessible = value; }
  bool isHardModeZoneUnlocked(int zone) const;  // false for a zone that does not exist
  bool shouldAutoLogInToGameServices() const { return _record.shouldAutoLogInToGameServices; }
  void setShouldAutoLogInToGameServices(bool value);
  int numConsecutiveExtraMovesDeclines() const { return _record.numConsecutiveExtraMovesDeclines; }
  void setNumConsecutiveExtraMovesDeclines(int value) { _record.numConsecutiveExtraMovesDeclines = value; }
  int numLevelsWonThisSession() const { return _numLevelsWonThisSession; }
  void setNumLevelsWonThisSession(int value) { _numLevelsWonThisSession = value; }
  int numLevelsLostThisSession() const { return _numLevelsLostThisSession; }
  void setNumLevelsLostThisSession(int value) { _numLevelsLostThisSession = value; }
  int numLevelsStartedThisSession() const { return _numLevelsStartedThisSession; }

 private:
  // The stored fields, as a new player has them.
  struct Record {
    double amountSpentInLifetime = 0;
    bool hasSeenHardModeUnlockedPopup = false;
    int numCurrency = GameProperties::HARD_CURRENCY_STARTING_VALUE;
    int numConsecutiveExtraMovesDeclines = 0;
    int numTimesSeenExplainGiftPopup = 0;
    int numPurchasesMadeInLifetime = 0;
    bool shouldAutoLogInToGameServices = true;
    std::array<double, NUM_AD_TYPES> timestampsLastWatchedAd{};
    double timestampWhenLivesFull = 0;
    double timestampPurchasedCoins = 0;
    std::vector<PendingOrder> pendingOrders;
  };

  double now() const { return _services.wallClock(); }
  nlohmann::ordered_json pendingOrdersJson() const;
  bool hasReachedAdsLevel() const;
  bool hasCooledDown(int adType, double interval) const;
  void addCurrency(int amount);
  void dispatchOnBus(const char* type);

  Services _services;
  Record _record;
  int _highestLevelAccessible = 1;
  int _numLevelsWonThisSession = 0;
  int _numLevelsLostThisSession = 0;
  int _numLevelsLostUntilRescueMovesAd = 0;
  int _numLevelsStartedThisSession = 0;
  platform::Listener _saveRequestListener;
};

}  // namespace pelloria
