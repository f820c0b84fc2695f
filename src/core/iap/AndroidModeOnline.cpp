/*
 * Runs purchases over the device's billing extension and reports each outcome as an IAPEvent. The
 * constructor prepares the listeners, init attaches them and starts the service, and the start
 * ends with an answer, an error or a timeout, after which EVENT_IAP_READY goes out once. That
 * event does not promise billing: isIAPAvailable tells, and every request checks it first and
 * sends its failure event when billing is absent. Purchases and owned items are passed on only
 * after their signature has been checked against the public key. Store items from the platform are
 * turned into units, whose ids are then looked up in the store.
 */
#include "core/iap/AndroidModeOnline.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/Logger.h"
#include "core/iap/IAPConstants.h"
#include "core/iap/IAPEvent.h"
#include "core/iap/IAPModule.h"
#include "platform/crypto/Crypto.h"
#include "platform/json/Json.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/BillingExtension.h"

namespace pelloria {

namespace {

using platform::BillingExtension;
using platform::BillingNotice;
using platform::BillingPurchase;

// An event without a BillingNotice yields one shared empty notice instead of an exception, so
// handlers can read its fields without a check. It is static because a reference to it is
// returned.
const BillingNotice& noticeOf(const platform::Event& event) {
  static const BillingNotice NONE;
  const auto* notice = std::any_cast<BillingNotice>(&event.data());
  return notice ? *notice : NONE;
}

// A missing key and a value that is not a string both read as empty text.
std::string textAt(const platform::json::Value& item, const char* key) {
  const auto found = item.find(key);
  return found != item.end() && found->is_string() ? found->get<std::string>() : "";
}

// The second "_"-separated piece of the item's category path is the purchasable units' category.
bool isPurchasableUnit(const platform::json::Value& item) {
  const std::string path = textAt(item, "CategoryPath");
  const auto first = path.find('_');
  if (first == std::string::npos) return false;
  const auto second = path.find('_', first + 1);
  // For "shop_units_gems" the separators are at 4 and 10, so 5 characters from index 5 give
  // "units". Without a second separator the rest of the path is taken.
  return path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1) ==
         IAPModule::PU_CATEGORY_NAME;
}

// Takes the first USD entry and stops there. With no such entry the unit's price fields stay as
// they were.
void readUsdPrice(const platform::json::Value& item, DefaultIAPUnit& unit) {
  const auto prices = item.find("Prices");
  if (prices == item.end() || !prices->is_array()) return;
  for (const auto& entry : *prices) {
    if (!entry.is_object() || textAt(entry, "CurrencyKey") != "USD") continue;
    const std::string price = textAt(entry, "Price");
    unit.priceAsString = price;
    try {
      unit.price = std::stod(price);
    } catch (const std::exception&) {
      // Text that is not a number, or is out of range, makes std::stod throw; the unit then keeps
      // the price text but has no numeric price.
      unit.price.reset();
    }
    unit.currency = "USD";
    return;
  }
}

}  // namespace

// Only prepares the listeners; nothing is attached before init. If the extension is missing or
// reports no support, _extension stays null and the mode still works, answering each request with
// a failure event.
AndroidModeOnline::AndroidModeOnline(std::string publicKey, std::weak_ptr<platform::EventDispatcher> dispatcher,
                                     std::weak_ptr<platform::IRuntime> runtime)
    : BaseModeAndroid(IAPConstants::MODE_ONLINE_PROCESSING, std::move(dispatcher)),
      _publicKey(std::move(publicKey)),
      _runtime(std::move(runtime)) {
  const auto extension = BillingExtension::installed();
  if (extension && extension->isSupported()) {
    extension->create();
    _extension = extension;
  }
  // The ready and unsupported rows must stay first: subscribe and unsubscribe pick the start's
  // answers by position, so a row put before them would be attached and removed in their place.
  const std::pair<const char*, Handler> handlers[] = {
      {BillingExtension::SERVICE_READY, &AndroidModeOnline::onReady},
      {BillingExtension::SERVICE_UNSUPPORTED, &AndroidModeOnline::onUnsupported},
      {BillingExtension::PURCHASE_SUCCEEDED, &AndroidModeOnline::onPurchaseSucceeded},
      {BillingExtension::PURCHASE_FAILED, &AndroidModeOnline::onPurchaseFailed},
      {BillingExtension::DETAILS_LOADED, &AndroidModeOnline::onDetailsLoaded},
      {BillingExtension::DETAILS_FAILED, &AndroidModeOnline::onDetailsFailed},
      {BillingExtension::OWNED_LOADED, &AndroidModeOnline::onOwnedLoaded},
      {BillingExtension::OWNED_FAILED, &AndroidModeOnline::onOwnedFailed},
      {BillingExtension::CONSUME_SUCCEEDED, &AndroidModeOnline::onConsumeSucceeded},
      {BillingExtension::CONSUME_FAILED, &AndroidModeOnline::onConsumeFailed},
  };
  for (const auto& [notice, handler] : handlers)
    _subscriptions.push_back(
        {notice, handler, platform::makeListener([this, handler = handler](platform::Event& event) { (this->*handler)(event); })});
}

AndroidModeOnline::~AndroidModeOnline() { clearStartTimer(); }

// The first two subscriptions are the start's answers.
void AndroidModeOnline::subscribe(bool answersOnly) {
  if (!_extension) return;
  for (std::size_t i = 0; i < (answersOnly ? 2 : _subscriptions.size()); ++i)
    _extension->addEventListener(_subscriptions[i].notice, _subscriptions[i].listener);
}

void AndroidModeOnline::unsubscribe(bool answersOnly) {
  if (!_extension) return;
  for (std::size_t i = 0; i < (answersOnly ? 2 : _subscriptions.size()); ++i)
    _extension->removeEventListener(_subscriptions[i].notice, _subscriptions[i].listener);
}

void AndroidModeOnline::init() {
  subscribe(false);
  startService(false);
}

// Attaches only the two answer listeners, because the first answer took them off again; the others
// are still attached from init.
void AndroidModeOnline::restart() {
  subscribe(true);
  startService(true);
}

void AndroidModeOnline::startService(bool restarting) {
  // Opens a new start, so that exactly one ready event can be sent for it.
  _readySent = false;
  // Without billing the start ends at once, yet the ready event is still sent, so whoever waits
  // for it is not left hanging.
  if (!_extension) return endStart(false, nullptr);
  try {
    if (restarting) {
      Logger::log(TRACE_STOPPING);
      _extension->stopService();
      Logger::log(TRACE_STARTING_AGAIN);
    }
    _extension->startService(_publicKey);
  } catch (const std::exception& error) {
    Logger::log(TRACE_RESTART_ERROR + std::string(error.what()));
    // No answer is awaited after a failed call, so the answer listeners come off before the start
    // is ended as unsupported.
    unsubscribe(true);
    return endStart(false, nullptr);
  }
  // A restart may come while the earlier start is still waiting; its timer would otherwise end the
  // new start too early.
  clearStartTimer();
  if (const auto runtime = _runtime.lock())
    _startTimer = runtime->setTimeout(
        START_ANSWER_MS,
        [this] {
          // The timer has fired, so its id is forgotten first and clearStartTimer will not try to
          // clear it later.
          _startTimer = 0;
          if (_readySent) return;
          Logger::log(TRACE_NO_ANSWER);
          // Billing counts as unavailable for now, but the answer listeners stay attached: a late
          // onReady can still turn _supported on, without a second ready event.
          _supported = false;
          _readySent = true;
          send(IAPEvent::EVENT_IAP_READY);
        },
        weak_from_this());
}

void AndroidModeOnline::endStart(bool supported, const char* trace) {
  if (trace) Logger::log(trace);
  // Set before the event goes out, so a receiver that asks isIAPAvailable sees the new state. It
  // is also set for a late answer, where only the event is held back.
  _supported = supported;
  clearStartTimer();
  if (std::exchange(_readySent, true)) return;  // a late answer: the start already ended
  send(IAPEvent::EVENT_IAP_READY);
}

// Can be called at any time: with no timer running or the runtime gone it just resets the id.
void AndroidModeOnline::clearStartTimer() {
  const auto runtime = _runtime.lock();
  if (runtime && _startTimer) runtime->clearTimer(_startTimer);
  _startTimer = 0;
}

// The timer goes first, so no ready event follows from it after the service has been stopped.
void AndroidModeOnline::destroy() {
  clearStartTimer();
  if (!_extension) return;
  _extension->stopService();
  unsubscribe(false);
}

bool AndroidModeOnline::isIAPAvailable() { return _extension && _supported; }

void AndroidModeOnline::purchaseIAPUnit(const std::string& id, int, const std::string&) {
  // No value stands for no known item, the same optional form that the other purchase failures
  // use.
  if (!isIAPAvailable()) return send(IAPEvent::EVENT_IAP_PURCHASE_FAILED, std::optional<std::string>());
  _extension->purchase(id);
}

void AndroidModeOnline::requestIAPUnits(const std::optional<std::vector<std::string>>& ids, const std::optional<std::string>&) {
  if (!isIAPAvailable()) return send(IAPEvent::EVENT_IAP_PU_LOAD_FAILED, std::string());
  // Absent ids are passed on as an empty list.
  _extension->loadDetails(ids.value_or(std::vector<std::string>()));
}

void AndroidModeOnline::requestInventory() {
  if (!isIAPAvailable()) return send(IAPEvent::EVENT_IAP_INVENTORY_FAILED, std::string());
  _extension->loadOwned();
}

void AndroidModeOnline::consumeIAPUnit(const std::string& id, int) {
  if (!isIAPAvailable()) return send(IAPEvent::EVENT_IAP_CONSUMING_FAILED, std::string());
  _extension->consume(id);
}

void AndroidModeOnline::onReady(const platform::Event&) {
  // One answer ends the start, so both listeners come off; restart puts them back.
  unsubscribe(true);
  endStart(true, TRACE_STARTED);
}

void AndroidModeOnline::onUnsupported(const platform::Event&) {
  unsubscribe(true);
  endStart(false, TRACE_NOT_SUPPORTED);
}

// The item and order credited are the ones the store signed, not copies beside the record.
bool AndroidModeOnline::verified(const BillingPurchase& purchase) const {
  const auto signature = platform::crypto::base64Decode(purchase.signature);
  // The signature covers the exact text of the record, so it is checked on the raw string before
  // parsing; text written out again from parsed JSON could differ in its bytes.
  if (signature.ok() && platform::crypto::rsaSha256Verify(_publicKey, purchase.json, *signature.bytes)) {
    const auto record = platform::json::parse(purchase.json);
    // A valid signature is not enough. If the signed record names item "a" while the purchase
    // beside it says "b", the purchase is refused.
    if (record.ok() && record.value->is_object() && textAt(*record.value, "productId") == purchase.itemId &&
        textAt(*record.value, "orderId") == purchase.orderId)
      return true;
  }
  Logger::log(TRACE_BAD_SIGNATURE + purchase.itemId);
  return false;
}

// Each purchase is judged on its own: a refused one sends a failure with its item id, and the
// accepted ones go out together in one completed event.
void AndroidModeOnline::onPurchaseSucceeded(const platform::Event& event) {
  std::vector<DefaultIAPInventoryItem> items;
  for (const BillingPurchase& purchase : noticeOf(event).purchases) {
    if (!verified(purchase)) {
      send(IAPEvent::EVENT_IAP_PURCHASE_FAILED, std::optional<std::string>(purchase.itemId));
      continue;
    }
    DefaultIAPInventoryItem item;
    item.id = purchase.itemId;
    item.quantity = 1;
    item.data = purchase;
    item.transactionId = purchase.orderId;
    items.push_back(std::move(item));
  }
  // With two purchases of which one is refused, one failure and one completion with a single item
  // are sent. If all are refused there is no completion, but a notice that held no purchases still
  // completes with an empty list.
  if (!items.empty() || noticeOf(event).purchases.empty()) send(IAPEvent::EVENT_IAP_PURCHASE_COMPLETED, std::move(items));
}

void AndroidModeOnline::onPurchaseFailed(const platform::Event& event) {
  const BillingNotice& notice = noticeOf(event);
  // A cancellation has its own event, so it has to be told apart before the failure is sent.
  if (notice.cancelled) return send(IAPEvent::EVENT_IAP_PURCHASE_USER_CANCELLED, notice.itemId);
  send(IAPEvent::EVENT_IAP_PURCHASE_FAILED,
       notice.itemId.empty() ? std::optional<std::string>() : std::optional<std::string>(notice.itemId));
}

void AndroidModeOnline::onDetailsLoaded(const platform::Event& event) {
  Units units;
  for (const platform::BillingItemDetails& details : noticeOf(event).details) {
    DefaultIAPUnit unit;
    unit.id = details.itemId;
    unit.title = details.title;
    unit.description = details.description;
    // The store gives the price as display text; it is kept as such and no numeric price is set
    // here.
    unit.priceAsString = details.price;
    unit.quantity = 1;
    unit.data = details;
    units.push_back(std::move(unit));
  }
  send(IAPEvent::EVENT_IAP_PU_LOADED, std::move(units));
}

void AndroidModeOnline::onDetailsFailed(const platform::Event& event) {
  send(IAPEvent::EVENT_IAP_PU_LOAD_FAILED, noticeOf(event).error);
}

void AndroidModeOnline::onOwnedLoaded(const platform::Event& event) {
  std::vector<DefaultIAPInventoryItem> items;
  for (const BillingPurchase& purchase : noticeOf(event).purchases) {
    // Refused items are left out with only a log line, so the loaded event may carry fewer items
    // than the store reported, or none.
    if (!verified(purchase)) continue;
    DefaultIAPInventoryItem item;
    item.id = purchase.itemId;
    item.data = purchase;
    item.transactionId = purchase.orderId;
    items.push_back(std::move(item));
  }
  send(IAPEvent::EVENT_IAP_INVENTORY_LOADED, std::move(items));
}

void AndroidModeOnline::onOwnedFailed(const platform::Event& event) {
  send(IAPEvent::EVENT_IAP_INVENTORY_FAILED, noticeOf(event).error);
}

void AndroidModeOnline::onConsumeSucceeded(const platform::Event& event) {
  send(IAPEvent::EVENT_IAP_CONSUMING_COMPLETED, noticeOf(event).itemId);
}

void AndroidModeOnline::onConsumeFailed(const platform::Event& event) {
  send(IAPEvent::EVENT_IAP_CONSUMING_FAILED, noticeOf(event).error);
}

// Adds to the units of earlier calls: _units gains another entry when an id repeats, while
// _unitsById keeps the latest. Input that is not an array adds nothing, but the details are still
// requested.
void AndroidModeOnline::initializeWithPlatformStoreItems(const platform::json::Value& items) {
  if (!_units) _units.emplace();
  if (items.is_array())
    for (const auto& item : items) {
      if (!item.is_object() || !isPurchasableUnit(item)) continue;
      DefaultIAPUnit unit;
      unit.id = textAt(item, "Key");
      unit.title = textAt(item, "Title");
      unit.description = textAt(item, "Description");
      // The key is tested first, as reading a missing one from a constant object is not allowed;
      // without contents the unit gets a default value.
      unit.data = item.contains("PurchasableUnitItems") ? item["PurchasableUnitItems"] : platform::json::Value();
      unit.quantity = 1;
      readUsdPrice(item, unit);
      _units->push_back(unit);
      _unitsById[unit.id] = unit;
    }
  std::vector<std::string> ids;
  for (const DefaultIAPUnit& unit : *_units) {
    std::string id = unit.id;
    // The store is asked for ids with underscores, "gold-pack-1" becoming "gold_pack_1". Only this
    // copy changes: _units and _unitsById keep the platform's spelling.
    std::replace(id.begin(), id.end(), '-', '_');
    ids.push_back(std::move(id));
  }
  // When billing is unavailable this sends the load failure event, though the units gathered above
  // stay stored.
  requestIAPUnits(ids);
}

}  // namespace pelloria
