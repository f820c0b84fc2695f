#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "events/CoinPackPurchase.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IApplicationContext;
class IIAPManager;
class IQorEventBus;
class PlayerData;

namespace platform {
class DisplayObjectContainer;
class Event;
class IRuntime;
class TextField;
}  // namespace platform

// Stands between the shop and the purchase manager: buys the pack the shop asks for, consumes
// every bought or still-owned pack and sends the three purchase outcomes on the bus's display
// channel. A pack is credited exactly once: each order is saved as pending in the player record
// before its consumption is asked for, and only a consumption notice that matches a pending
// order, or a pending order the store no longer owns, confirms it.
class IAPDirector : public CoinPackPurchase {
 public:
  // How long after a failed consumption the owned items are asked for again.
  static constexpr double INVENTORY_RETRY_MS = 30000;
  static constexpr float TRACE_WIDTH = 800;
  static constexpr float TRACE_HEIGHT = 1400;
  static constexpr float TRACE_FONT_SIZE = 40;

  struct Services {
    std::shared_ptr<IIAPManager> manager;
    std::shared_ptr<IQorEventBus> eventBus;
    std::shared_ptr<PlayerData> playerData;
    std::weak_ptr<platform::IRuntime> runtime;  // its timers and its return to the foreground
  };

  // Takes the manager and bus from the context and the player record from the game's locator.
  // The trace box goes on the display root in debug only. Asks the store nothing yet: the game
  // calls loadInventory() once the store manager listens.
  IAPDirector(const std::shared_ptr<IApplicationContext>& context,
              std::shared_ptr<platform::DisplayObjectContainer> displayRoot, bool debug);
  IAPDirector(Services services, std::shared_ptr<platform::DisplayObjectContainer> displayRoot, bool debug);
  ~IAPDirector();
  IAPDirector(const IAPDirector&) = delete;
  IAPDirector& operator=(const IAPDirector&) = delete;

  void destroy();

  void handlePurchaseCompleted(platform::Event& event);
  void handlePurchaseFailed(platform::Event& event);
  void handlePurchaseCancelled(platform::Event& event);
  void handleConsumingCompleted(platform::Event& event);
  void handleConsumingFailed(platform::Event& event);
  void handleInventoryLoaded(platform::Event& event);
  void handleInventoryFailed(platform::Event& event);
  void handlePurchaseUnitsLoaded(platform::Event& event);
  void handlePurchaseUnitsLoadingFailed(platform::Event& event);

  // Asks the manager for the owned items; also on each return to the foreground.
  void loadInventory();
  void restart();

  const std::shared_ptr<platform::TextField>& traceBox() const { return _traceBox; }

 private:
  void subscribe();
  void onPurchaseRequested(platform::Event& event);
  // Saves the order as pending, then asks for its consumption.
  void consume(const std::string& itemId, const std::string& orderId);
  void send(const char* type, Outcome outcome);
  void trace(const platform::Event& event, const std::string& data);
  void retryInventoryLater();

  Services _services;
  std::shared_ptr<platform::DisplayObjectContainer> _displayRoot;
  std::shared_ptr<platform::TextField> _traceBox;
  bool _debug;
  std::optional<std::string> _consumingPurchase;  // the pack of the purchase being consumed
  std::uint64_t _retryTimer = 0;
  std::shared_ptr<const char> _token = std::make_shared<const char>();  // owns the timers
  std::array<platform::Listener, 9> _managerListeners;
  platform::Listener _onPurchaseRequested;
  platform::Listener _onActivate;
};

}  // namespace pelloria
