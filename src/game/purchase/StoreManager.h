#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/plexa/InventoryPackEntity.h"

#include "events/GameFlowEvent.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IAnalyticManager;
class IApplicationContext;
class IQorEventBus;
class PlayerData;

namespace platform {
class Event;
}

// The bookkeeper of coins bought and spent: credits a consumed coin pack at the pack table's
// price, tags the push service and records every purchase outcome for analytics; sells three
// extra moves for 99 coins. The game owns the one store manager; instance() observes it.
class StoreManager {
 public:
  static constexpr const char* TRANSACTION_PROVIDER = "Quorvia";
  static constexpr const char* COINS_ITEM = "coins";  // the item's name and type

  struct Services {
    std::shared_ptr<IAnalyticManager> analytics;
    std::shared_ptr<IQorEventBus> eventBus;
    std::shared_ptr<PlayerData> playerData;
    std::function<int()> currentLevel;  // the data manager's
  };

  // The live store manager, made when none lives.
  static std::shared_ptr<StoreManager> instance();

  // Takes the bus and analytics from the context and the player record and level from the
  // game's locator, then subscribes.
  void initialize(const std::shared_ptr<IApplicationContext>& context);
  void initialize(Services services);

  // The platform's store packs, for a backend that lists them; the game itself neither fills
  // nor reads them. Empty at start.
  const std::vector<InventoryPackEntity>& storeItems() const { return _storeItems; }
  void setStoreItems(std::vector<InventoryPackEntity> items) { _storeItems = std::move(items); }
  // The first pack of that key, or null.
  const InventoryPackEntity* getItemByKey(std::string_view key) const;

 private:
  struct Token {};

 public:
  explicit StoreManager(Token) {}

 private:
  void onPurchaseOutcome(platform::Event& event);
  void onBuyExtraMovesAttempt();
  void sendFlowEvent(const char* type);

  Services _services;
  std::vector<InventoryPackEntity> _storeItems;
  platform::Listener _onOutcome = platform::makeListener([this](platform::Event& event) { onPurchaseOutcome(event); });
  platform::Listener _onCoinsDisplayClicked =
      platform::makeListener([this](platform::Event&) { sendFlowEvent(GameFlowEvent::OPEN_GET_COINS_POPUP); });
  platform::Listener _onBuyExtraMovesAttempt = platform::makeListener([this](platform::Event&) { onBuyExtraMovesAttempt(); });
};

}  // namespace pelloria
