/*
 * Turns purchase outcomes and shop requests heard on the bus's display channel into credited
 * coins, flow events and analytics records. The three outcome events share one handler, which
 * looks up the coin pack, credits it if the purchase was confirmed and then records the result. A
 * request for extra moves is either paid from the player's coins or answered by opening the coin
 * popup. The handlers work on the services that initialize() stores just before it subscribes
 * them, so nothing is handled until that call.
 */
#include "game/purchase/StoreManager.h"

#include <algorithm>

#include "connect/TransactionResult.h"
#include "constants/AnalyticsTags.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "events/PushNotificationEvent.h"
#include "game/purchase/IAPDirector.h"

namespace pelloria {

namespace {

std::weak_ptr<StoreManager>& liveInstance() {
  static std::weak_ptr<StoreManager> instance;
  return instance;
}

// Any type other than confirmed or cancelled counts as a technical failure. The result must stay a
// reference to the shared object, not a copy, because onPurchaseOutcome() recognises success by
// its address.
const TransactionResult& resultOf(const std::string& type) {
  if (type == IAPDirector::BUY_ITEM_CONFIRMED) return TransactionResult::Success();
  if (type == IAPDirector::BUY_ITEM_CANCELED) return TransactionResult::Cancel();
  return TransactionResult::FailTechnical();
}

}  // namespace

std::shared_ptr<StoreManager> StoreManager::instance() {
  auto live = liveInstance().lock();
  if (live) return live;
  // The static slot is weak, so the caller has to keep the returned pointer. Once the last owner
  // lets go, the next call makes a new manager, which needs initialize() again.
  live = std::make_shared<StoreManager>(Token{});
  liveInstance() = live;
  return live;
}

void StoreManager::initialize(const std::shared_ptr<IApplicationContext>& context) {
  const auto managers = CommonManagers::instance();
  // Held weakly so that the level callback below does not prolong the data manager's life; once
  // the manager is gone, the level reads as 0.
  const std::weak_ptr<DataManager> data = managers ? managers->dataManager() : nullptr;
  const auto dataManager = data.lock();
  initialize(Services{context->getRealization<IAnalyticManager>(), context->getRealization<IQorEventBus>(),
                      dataManager ? dataManager->playerData() : nullptr, [data] {
                        const auto manager = data.lock();
                        return manager ? manager->currentLevel() : 0;
                      }});
}

void StoreManager::initialize(Services services) {
  _services = std::move(services);
  IQorEventBus& bus = *_services.eventBus;
  bus.addDisplayEventListener(IAPDirector::BUY_ITEM_FAILED, _onOutcome);
  bus.addDisplayEventListener(IAPDirector::BUY_ITEM_CONFIRMED, _onOutcome);
  bus.addDisplayEventListener(IAPDirector::BUY_ITEM_CANCELED, _onOutcome);
  bus.addDisplayEventListener(GameEvent::COINS_DISPLAY_CLICKED, _onCoinsDisplayClicked);
  bus.addDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_ATTEMPT, _onBuyExtraMovesAttempt);
}

void StoreManager::onPurchaseOutcome(platform::Event& event) {
  const auto* outcome = std::any_cast<IAPDirector::Outcome>(&event.data());
  // A payload of another type leaves outcome null and so passes no id; the test on the pack then
  // also covers the later uses of outcome and its id.
  const auto pack = IAPDirector::coinPackIndex(outcome ? outcome->id : std::nullopt);
  if (!pack) return;  // no pack of ours: nothing to credit or record
  // Bought but not consumed yet: it stays owned and is credited once a consumption goes through.
  if (outcome->type == IAPDirector::CONSUMING_FAILED_TYPE) return;
  const std::string& id = *outcome->id;
  // One index reads both tables, so a pack's price and its coins must stand at the same position
  // in each.
  const double price = GameProperties::HARD_CURRENCY_PURCHASE_PRICES[*pack];
  const int coins = GameProperties::HARD_CURRENCY_PURCHASE_VALUES[*pack];
  const TransactionResult& result = resultOf(event.type());
  if (&result == &TransactionResult::Success()) {
    PlayerData& player = *_services.playerData;
    // The credit comes first because the push event below reads its totals from the player record
    // and would otherwise carry those from before it.
    player.onPlayerEarnCurrencyFromPurchase(price, coins, outcome->orderId);
    PushNotificationEvent pushed(PushNotificationEvent::ON_PLAYER_PURCHASE,
                                 PushNotificationEvent::Purchase{player.numPurchasesMadeInLifetime(),
                                                                 player.amountSpentInLifetime(),
                                                                 player.timestampPurchasedCoins()});
    _services.eventBus->dispatchDisplayEvent(pushed);
  }
  // Failed and cancelled purchases get here too, with the pack's full price and coins; the result
  // is what sets them apart from a paid one.
  _services.analytics->purchase(TransactionInfo{id, TRANSACTION_PROVIDER, &result},
                                ItemInfo{id, COINS_ITEM, COINS_ITEM, coins}, PriceInfo{price, static_cast<double>(coins)});
}

void StoreManager::onBuyExtraMovesAttempt() {
  PlayerData& player = *_services.playerData;
  if (player.hasEnoughCurrencyToBuyExtraMoves()) {
    player.onBuyExtraMoves();
    sendFlowEvent(GameFlowEvent::CLOSE_OUT_OF_MOVES_POPUP);
  } else {
    _services.eventBus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_FAILED);
    sendFlowEvent(GameFlowEvent::OPEN_GET_COINS_POPUP);
  }
  // Sent after either branch, so it counts attempts, not sales.
  _services.analytics->pageView(
      AnalyticsTags::PAGE_BUY_EXTRA_MOVES, std::nullopt, -1,
      {{"Page", AnalyticsTags::PAGE_BUY_EXTRA_MOVES}, {"Level", _services.currentLevel()}});
}

void StoreManager::sendFlowEvent(const char* type) {
  GameFlowEvent event(type);
  _services.eventBus->dispatchDisplayEvent(event);
}

const InventoryPackEntity* StoreManager::getItemByKey(std::string_view key) const {
  const auto found = std::find_if(_storeItems.begin(), _storeItems.end(),
                                  [key](const InventoryPackEntity& item) { return item.key == key; });
  // Points into _storeItems itself, so it must not be kept across a setStoreItems() call.
  return found == _storeItems.end() ? nullptr : &*found;
}

}  // namespace pelloria
