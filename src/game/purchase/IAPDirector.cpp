/*
 * Stands between the store's purchase manager and the shop, which talk to it through events. A
 * purchase request goes to the manager; a completed purchase is recorded as a pending order and
 * consumed, and the consumption notice leads to BUY_ITEM_CONFIRMED with the order's id. Whenever
 * the owned items are loaded, they are compared with the pending orders, which makes up for
 * notices that never came, and what is still owned is consumed. The load is requested on each
 * activation and some time after a failed consumption.
 */
#include "game/purchase/IAPDirector.h"

#include <algorithm>
#include <utility>

#include "core/CommonManagers.h"
#include "core/ModuleParameters.h"
#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/iap/DefaultIAPInventoryItem.h"
#include "core/iap/IAPEvent.h"
#include "core/iap/IIAPManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/PurchaseEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

using Items = std::vector<DefaultIAPInventoryItem>;

// Paired by position with HANDLERS in the constructor: the first type goes to the first handler,
// and so on. An event added, removed or moved here needs the same change there and a matching size
// of _managerListeners.
constexpr const char* TYPES[] = {
    IAPEvent::EVENT_IAP_PURCHASE_COMPLETED,      IAPEvent::EVENT_IAP_PURCHASE_FAILED,
    IAPEvent::EVENT_IAP_PURCHASE_USER_CANCELLED, IAPEvent::EVENT_IAP_CONSUMING_COMPLETED,
    IAPEvent::EVENT_IAP_CONSUMING_FAILED,        IAPEvent::EVENT_IAP_INVENTORY_LOADED,
    IAPEvent::EVENT_IAP_INVENTORY_FAILED,        IAPEvent::EVENT_IAP_PU_LOADED,
    IAPEvent::EVENT_IAP_PU_LOAD_FAILED};

// Data of another type, or none, gives a default value: an empty text, an empty list or no id. The
// handlers then go on with that value, as nothing is thrown.
template <typename T>
T dataOf(const platform::Event& event) {
  const auto* data = std::any_cast<T>(&event.data());
  return data ? *data : T();
}

std::string itemsText(const Items& items) {
  std::string text;
  for (const DefaultIAPInventoryItem& item : items) text += (text.empty() ? "" : ",") + item.id;
  return text;
}

// Any of these may be null, for example without a context, so the methods test each service before
// using it.
IAPDirector::Services servicesOf(const std::shared_ptr<IApplicationContext>& context) {
  const auto managers = CommonManagers::instance();
  const auto data = managers ? managers->dataManager() : nullptr;
  return {context ? context->getRealization<IIAPManager>() : nullptr,
          context ? context->getRealization<IQorEventBus>() : nullptr, data ? data->playerData() : nullptr,
          context ? ModuleParameters::stage(context->getInitParameters()) : nullptr};
}

}  // namespace

IAPDirector::IAPDirector(const std::shared_ptr<IApplicationContext>& context,
                         std::shared_ptr<platform::DisplayObjectContainer> displayRoot, bool debug)
    : IAPDirector(servicesOf(context), std::move(displayRoot), debug) {}

IAPDirector::IAPDirector(Services services, std::shared_ptr<platform::DisplayObjectContainer> displayRoot, bool debug)
    : _services(std::move(services)), _displayRoot(std::move(displayRoot)), _debug(debug) {
  using Handler = void (IAPDirector::*)(platform::Event&);
  constexpr Handler HANDLERS[] = {
      &IAPDirector::handlePurchaseCompleted, &IAPDirector::handlePurchaseFailed,   &IAPDirector::handlePurchaseCancelled,
      &IAPDirector::handleConsumingCompleted, &IAPDirector::handleConsumingFailed, &IAPDirector::handleInventoryLoaded,
      &IAPDirector::handleInventoryFailed,   &IAPDirector::handlePurchaseUnitsLoaded,
      &IAPDirector::handlePurchaseUnitsLoadingFailed};
  // The listeners are kept as members because destroy() has to pass the same ones to
  // removeEventListener().
  for (std::size_t i = 0; i < _managerListeners.size(); ++i)
    _managerListeners[i] = platform::makeListener([this, handler = HANDLERS[i]](platform::Event& event) { (this->*handler)(event); });
  _onPurchaseRequested = platform::makeListener([this](platform::Event& event) { onPurchaseRequested(event); });
  _onActivate = platform::makeListener([this](platform::Event&) { loadInventory(); });
  subscribe();
  _traceBox = platform::TextField::create(TRACE_WIDTH, TRACE_HEIGHT, "Ready");
  _traceBox->setFontSize(TRACE_FONT_SIZE);
  _traceBox->setTouchable(false);
  if (_debug && _displayRoot) _displayRoot->addChild(_traceBox);
}

// After an earlier destroy() the services are already empty, so this second run finds no listener
// or timer to remove.
IAPDirector::~IAPDirector() { destroy(); }

void IAPDirector::subscribe() {
  if (_services.manager)
    for (std::size_t i = 0; i < _managerListeners.size(); ++i)
      _services.manager->addEventListener(TYPES[i], _managerListeners[i]);
  if (_services.eventBus) _services.eventBus->addEventListener(PurchaseEvent::PURCHASE_ITEM_REQUESTED, _onPurchaseRequested);
  if (const auto runtime = _services.runtime.lock()) runtime->events().addEventListener(platform::Event::ACTIVATE, _onActivate);
}

void IAPDirector::destroy() {
  if (_debug && _traceBox) _traceBox->removeFromParent();
  if (_services.manager)
    for (std::size_t i = 0; i < _managerListeners.size(); ++i)
      _services.manager->removeEventListener(TYPES[i], _managerListeners[i]);
  if (_services.eventBus) _services.eventBus->removeEventListener(PurchaseEvent::PURCHASE_ITEM_REQUESTED, _onPurchaseRequested);
  // The runtime is held weakly and may be gone by now. A waiting retry is cleared because its
  // callback uses this object.
  if (const auto runtime = _services.runtime.lock()) {
    runtime->events().removeEventListener(platform::Event::ACTIVATE, _onActivate);
    if (_retryTimer) runtime->clearTimer(_retryTimer);
  }
  _retryTimer = 0;
  // Dropped last, since the removals above need them. Later calls such as loadInventory() then do
  // nothing.
  _services = {};
  _displayRoot.reset();
}

void IAPDirector::loadInventory() {
  if (_services.manager) _services.manager->requestInventory();
}

void IAPDirector::restart() {
  if (_services.manager) _services.manager->restart();
}

void IAPDirector::onPurchaseRequested(platform::Event& event) {
  const auto* item = std::any_cast<PurchaseEvent::Item>(&event.data());
  if (item && _services.manager) _services.manager->purchaseIAPUnit(item->id, 1, "");
}

void IAPDirector::consume(const std::string& itemId, const std::string& orderId) {
  // Without an order id the purchase could not be matched with a pending order later, so it is
  // neither recorded nor consumed.
  if (itemId.empty() || orderId.empty() || !_services.manager) return;
  // Recorded before the request goes out, so that an answer arriving at once already finds the
  // order. If the answer never comes, the record lets handleInventoryLoaded() settle the order.
  if (_services.playerData) _services.playerData->addPendingOrder({orderId, itemId});
  _services.manager->consumeIAPUnit(itemId, 1);
}

// The outcome's fields are, in order, the item id, the kind of failure and the order id; a field
// that does not apply is left empty.
void IAPDirector::send(const char* type, Outcome outcome) {
  if (_services.eventBus) _services.eventBus->dispatchDisplayEventWith(type, std::move(outcome));
}

void IAPDirector::trace(const platform::Event& event, const std::string& data) {
  if (_debug) _traceBox->setText(_traceBox->text() + "\n" + event.type() + " " + data);
}

// The first item now; the others stay owned and are consumed at the next load of the owned items.
void IAPDirector::handlePurchaseCompleted(platform::Event& event) {
  const Items items = dataOf<Items>(event);
  trace(event, itemsText(items));
  if (items.empty()) return;
  // Remembered before consuming, so that a failure, even an immediate one, can be reported to the
  // shop under this pack's id.
  _consumingPurchase = items.front().id;
  consume(items.front().id, items.front().transactionId);
}

void IAPDirector::handlePurchaseFailed(platform::Event& event) {
  // This event carries an optional id, unlike the cancelled one with its plain text. Asking for
  // the wrong type would silently give the default.
  const auto id = dataOf<std::optional<std::string>>(event);
  trace(event, id.value_or("null"));
  send(BUY_ITEM_FAILED, {id, PURCHASE_FAILED_TYPE, std::nullopt});
}

void IAPDirector::handlePurchaseCancelled(platform::Event& event) {
  const auto id = dataOf<std::string>(event);
  trace(event, id);
  send(BUY_ITEM_CANCELED, {id, std::nullopt, std::nullopt});
}

// Confirms the oldest pending order of the item; a notice that matches none (a duplicate, or an
// order confirmed already) is dropped.
void IAPDirector::handleConsumingCompleted(platform::Event& event) {
  const auto id = dataOf<std::string>(event);
  trace(event, id);
  // Only the remembered pack is cleared. A notice for another item, consumed from a loaded
  // inventory, leaves it in place.
  if (_consumingPurchase == id) _consumingPurchase.reset();
  if (!_services.playerData) return;
  const auto& pending = _services.playerData->pendingOrders();
  // The notice names only the item, so the order is found by item id. With orders A1 and A2
  // pending for one item, in that order, A1 is taken.
  const auto order = std::find_if(pending.begin(), pending.end(),
                                  [&id](const PlayerData::PendingOrder& each) { return each.itemId == id; });
  if (order == pending.end()) return;
  send(BUY_ITEM_CONFIRMED, {id, std::nullopt, order->orderId});
}

// The pack stays owned: the shop is told which pack failed so it can go on, and the owned items
// are asked for again later.
void IAPDirector::handleConsumingFailed(platform::Event& event) {
  trace(event, dataOf<std::string>(event));
  retryInventoryLater();
  // The exchange empties the field, so one purchase reports this failure at most once. When
  // nothing is remembered, as after a failed consumption from a loaded inventory, the shop hears
  // nothing and only the retry follows.
  if (const auto pack = std::exchange(_consumingPurchase, std::nullopt))
    send(BUY_ITEM_FAILED, {*pack, CONSUMING_FAILED_TYPE, std::nullopt});
}

void IAPDirector::retryInventoryLater() {
  const auto runtime = _services.runtime.lock();
  // A nonzero id means that a retry is already waiting, so three failures in a row lead to one
  // reload.
  if (!runtime || _retryTimer) return;
  _retryTimer = runtime->setTimeout(
      INVENTORY_RETRY_MS,
      [this] {
        // Cleared before the load, so that a failure during it can set the next retry.
        _retryTimer = 0;
        loadInventory();
      },
      _token);
}

// A pending order the store no longer owns was consumed unheard: it is confirmed now. Every
// owned item is then consumed, in the store's order.
void IAPDirector::handleInventoryLoaded(platform::Event& event) {
  const Items items = dataOf<Items>(event);
  trace(event, itemsText(items));
  if (_services.playerData) {
    // A copy, because a listener of BUY_ITEM_CONFIRMED may change the player's pending orders
    // while this loop runs.
    const auto pending = _services.playerData->pendingOrders();
    for (const PlayerData::PendingOrder& order : pending) {
      // Compared by order and not by item, since the same item may have been bought again. If A1
      // is pending and the store lists the item under A2, A1 is confirmed here and A2 is consumed
      // below.
      const bool owned = std::any_of(items.begin(), items.end(), [&order](const DefaultIAPInventoryItem& item) {
        return item.transactionId == order.orderId;
      });
      if (!owned) send(BUY_ITEM_CONFIRMED, {order.itemId, std::nullopt, order.orderId});
    }
  }
  for (const DefaultIAPInventoryItem& item : items) consume(item.id, item.transactionId);
}

void IAPDirector::handleInventoryFailed(platform::Event& event) {
  const auto error = dataOf<std::string>(event);
  trace(event, error);
  send(BUY_ITEM_FAILED, {error, std::nullopt, std::nullopt});
}

// The purchase units, loaded or failed, only show up in the trace: no outcome is sent and no retry
// is set.
void IAPDirector::handlePurchaseUnitsLoaded(platform::Event& event) { trace(event, ""); }

void IAPDirector::handlePurchaseUnitsLoadingFailed(platform::Event& event) { trace(event, dataOf<std::string>(event)); }

}  // namespace pelloria
