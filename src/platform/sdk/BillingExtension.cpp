/*
 * Plays an in-app store on the desktop: it takes billing requests, consults a script for how each
 * should go, and keeps signed purchases in a local store. create() has to come first, since it
 * loads the script, opens the store and makes the instance token; startService then lets the other
 * requests through. Each of those passes one gate, takes a scripted step and ends in a notice
 * queued on the runtime's timer, or in silence. The list of owned purchases in memory follows the
 * store: it changes only after a flush has not failed.
 */
#include "platform/sdk/BillingExtension.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/UniqueIdGenerator.h"
#include "platform/display/NativeContainer.h"
#include "platform/events/PlatformLog.h"
#include "platform/files/ApplicationFiles.h"
#include "platform/json/Json.h"
#include "platform/runtime/IRuntime.h"
#include "platform/sdk/PurchaseDialog.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria::platform {

namespace {

using Step = BillingScript::Step;
using Request = BillingScript::Request;

constexpr const char* OWNED_PREFIX = "owned/";
constexpr const char* KEY_NEXT_ORDER = "nextOrder";

// What the sandbox store sells: the game's four coin packs.
const BillingItemDetails ITEMS[] = {
    {"pelloria.storeitem.coinpack_01", "100 COINS", "A handful of coins", "$0.99"},
    {"pelloria.storeitem.coinpack_02", "600 COINS", "A bag of coins", "$4.99"},
    {"pelloria.storeitem.coinpack_03", "2500 COINS", "A chest of coins", "$19.99"},
    {"pelloria.storeitem.coinpack_04", "12500 COINS", "A vault of coins", "$99.99"},
};

// Built on first use and shared by the whole process; null until install() puts an extension in
// it.
std::shared_ptr<BillingExtension>& installedExtension() {
  static std::shared_ptr<BillingExtension> extension;
  return extension;
}

// The pointer leads into the static table, so it stays valid; an unknown id gives null.
const BillingItemDetails* item(const std::string& id) {
  const auto found = std::find_if(std::begin(ITEMS), std::end(ITEMS), [&id](const auto& each) { return each.itemId == id; });
  return found == std::end(ITEMS) ? nullptr : found;
}

void log(const std::string& line) { PlatformLog::report("Sandbox store: " + line); }

// Zeros pad the number to twelve digits, so 7 becomes "SANDBOX.000000000007" and text order
// matches number order up to that length.
std::string orderId(std::int64_t number) {
  char text[32];
  std::snprintf(text, sizeof text, "SANDBOX.%012lld", static_cast<long long>(number));
  return text;
}

// The signed JSON is stored as a string inside the outer object, not as a nested object, so its
// exact bytes come back and the signature still fits them.
std::string recordText(const BillingPurchase& purchase) {
  return json::stringify(json::Value{{"json", purchase.json}, {"signature", purchase.signature}});
}

// A kept record back as the purchase it was; nothing when it is damaged.
std::optional<BillingPurchase> purchaseOf(const LocalValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  const auto outer = text ? json::parse(*text) : json::ParseResult{};
  // A missing key reads as null here, so absent and wrongly typed fields are turned down alike
  // before get() needs them to be strings.
  if (!outer.ok() || !outer.value->is_object() || !outer.value->value("json", json::Value()).is_string() ||
      !outer.value->value("signature", json::Value()).is_string())
    return std::nullopt;
  BillingPurchase purchase;
  purchase.json = (*outer.value)["json"].get<std::string>();
  purchase.signature = (*outer.value)["signature"].get<std::string>();
  // The remaining fields come out of the signed text itself, so they can't differ from what was
  // signed.
  const auto inner = json::parse(purchase.json);
  if (!inner.ok() || !inner.value->is_object()) return std::nullopt;
  const json::Value& record = *inner.value;
  const auto textAt = [&record](const char* name) -> const json::Value* {
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? &*found : nullptr;
  };
  const auto time = record.find("purchaseTime");
  if (!textAt("orderId") || !textAt("productId") || !textAt("purchaseToken") || time == record.end() ||
      !time->is_number_integer())
    return std::nullopt;
  purchase.orderId = textAt("orderId")->get<std::string>();
  purchase.itemId = textAt("productId")->get<std::string>();
  purchase.token = textAt("purchaseToken")->get<std::string>();
  purchase.purchaseTime = time->get<std::int64_t>();
  return purchase;
}

}  // namespace

std::shared_ptr<BillingExtension> BillingExtension::installed() { return installedExtension(); }

void BillingExtension::install(std::shared_ptr<BillingExtension> extension) { installedExtension() = std::move(extension); }

BillingExtension::BillingExtension(std::shared_ptr<IRuntime> runtime, std::filesystem::path applicationFolder,
                                   std::optional<std::filesystem::path> dataFolder)
    : _runtime(std::move(runtime)), _applicationFolder(std::move(applicationFolder)), _dataFolder(std::move(dataFolder)) {}

BillingExtension::~BillingExtension() {
  // The dialog's answer handler points at this extension, so the dialog must not stay on the
  // overlay after it.
  if (_dialog) _dialog->removeFromParent();
}

void BillingExtension::attach(std::weak_ptr<NativeContainer> overlay) { _overlay = std::move(overlay); }

void BillingExtension::setScript(BillingScript script) { _script = std::move(script); }

void BillingExtension::readSandbox() {
  // A script given through setScript wins, and settings are read at most once. After this call
  // _script has a value, which the requests rely on when they dereference it.
  if (_script) return;
  if (!_dataFolder) _dataFolder = SqliteLocalStoreProvider::defaultFolder();
  _script = SandboxSettings::load(*_dataFolder).billingScript();
}

bool BillingExtension::isSupported() {
  readSandbox();
  return _script->available;
}

void BillingExtension::create() {
  // Without billing _instance stays null, and every request then returns without a notice or a log
  // entry in _calls.
  if (!isSupported()) return;
  openStore();
  _instance = std::make_shared<const char>();
}

void BillingExtension::openStore() {
  if (_opened) return;
  // Set before the attempt, so a failed opening is not tried again. _store then stays null and
  // purchases live in memory only.
  _opened = true;
  if (!_dataFolder) _dataFolder = SqliteLocalStoreProvider::defaultFolder();
  LocalStoreOpening opening = SqliteLocalStoreProvider(*_dataFolder).open(STORE_NAME, std::nullopt);
  if (!opening.store) PlatformLog::report("Sandbox store's purchases not opened, none are kept: " + opening.error);
  if (!opening.corruption.empty()) PlatformLog::report("Sandbox store's purchases unreadable, set aside: " + opening.corruption);
  _store = std::move(opening.store);
  loadOwnedRecords();
}

void BillingExtension::loadOwnedRecords() {
  if (!_store) return;
  if (const auto next = _store->get(KEY_NEXT_ORDER); next && std::holds_alternative<std::int64_t>(*next))
    _nextOrder = std::max<std::int64_t>(1, std::get<std::int64_t>(*next));
  for (const std::string& key : _store->keys()) {
    if (!key.starts_with(OWNED_PREFIX)) continue;
    auto purchase = purchaseOf(*_store->get(key));
    // The key must name the order in its record: order 7 filed under the key of order 8 counts as
    // damaged. Such a record is left in the store and only kept out of _owned.
    if (!purchase || OWNED_PREFIX + purchase->orderId != key) {
      log("a damaged record was skipped: " + key);
      continue;
    }
    _owned.push_back(std::move(*purchase));
  }
}

std::string BillingExtension::signingKey() {
  if (!_signingKey) {
    const FileResult file = ApplicationFiles(_applicationFolder.string()).read(KEY_FILE);
    if (!file.ok()) log("no signing key, records go unsigned: " + file.error);
    // A failed read is remembered as an empty key, so the file is tried, and the failure logged,
    // only once.
    _signingKey = file.ok() ? file.text() : "";
  }
  return *_signingKey;
}

bool BillingExtension::asksThePerson() const {
  const auto runtime = _runtime.lock();
  // This comes before the script's dialog setting: with no runtime or overlay there is nowhere to
  // ask, so even a script that wants the dialog gets an immediate purchase.
  if (!runtime || _overlay.expired()) return false;
  return _script->dialog.value_or(runtime->renderer() != nullptr);
}

void BillingExtension::notify(const std::string& type, BillingNotice notice, bool twice) {
  const auto runtime = _runtime.lock();
  if (!runtime) return;
  for (int times = twice ? 2 : 1; times > 0; --times)
    runtime->setTimeout(0, [this, type, notice] { dispatchEventWith(type, false, notice); }, _instance);
}

void BillingExtension::fail(const char* type, std::string error, std::string itemId, bool cancelled) {
  BillingNotice notice;
  notice.error = std::move(error);
  notice.itemId = std::move(itemId);
  notice.cancelled = cancelled;
  notify(type, std::move(notice));
}

bool BillingExtension::ready(const std::string& call, const char* failed, BillingNotice notice) {
  if (!_instance) return false;
  // Recorded before the started check, so requests made while the service is stopped appear in
  // _calls too.
  _calls.push_back(call);
  if (_started) return true;
  notice.error = NOT_STARTED;
  notify(failed, std::move(notice));
  return false;
}

void BillingExtension::sendNotice(const std::string& type, BillingNotice notice) { notify(type, std::move(notice)); }

void BillingExtension::startService(const std::string&) {
  if (!_instance) return;
  _calls.emplace_back("start");
  // The step is used up whatever follows. Only the default branch, reached by Answer and Twice,
  // sets _started; after a first start that hangs, later requests fail with NOT_STARTED.
  const Step step = _script->next(Request::Start);
  switch (step) {
    case Step::Throw:
      throw std::runtime_error(START_THREW);
    case Step::Hang:
      return;
    case Step::Unsupported:
      notify(SERVICE_UNSUPPORTED, {});
      return;
    default:
      _started = true;
      notify(SERVICE_READY, {}, step == Step::Twice);
  }
}

void BillingExtension::stopService() {
  if (!_instance) return;
  _calls.emplace_back("stop");
  _started = false;
  // An open dialog goes away unanswered, so its purchase gets neither a success nor a failure
  // notice. Owned purchases and the remaining script steps are kept.
  if (_dialog) _dialog->removeFromParent();
  _dialog.reset();
  _instance = std::make_shared<const char>();  // the stopped service's notices are dropped
}

void BillingExtension::purchase(const std::string& itemId) {
  BillingNotice failure;
  failure.itemId = itemId;
  if (!ready("purchase " + itemId, PURCHASE_FAILED, failure)) return;
  // The step is taken before the item and the dialog are checked, so a purchase turned down for
  // those reasons still spends one. A scripted cancel for an unknown item therefore reports
  // UNKNOWN_ITEM, not CANCELLED.
  const Step step = _script->next(Request::Purchase);
  if (step == Step::Hang) return;
  if (step == Step::Fail) return fail(PURCHASE_FAILED, REFUSED, itemId);
  if (!item(itemId)) return fail(PURCHASE_FAILED, UNKNOWN_ITEM + itemId, itemId);
  if (_dialog) return fail(PURCHASE_FAILED, BUSY, itemId);
  if (step == Step::Cancel) return fail(PURCHASE_FAILED, CANCELLED, itemId, true);
  if (asksThePerson()) return ask(itemId, step);
  complete(itemId, step);
}

void BillingExtension::ask(const std::string& itemId, Step step) {
  const auto runtime = _runtime.lock();
  // purchase() has already turned unknown ids away, so the lookup can't give null here.
  const BillingItemDetails& details = *item(itemId);
  _dialog = PurchaseDialog::create(static_cast<float>(runtime->stageWidth()), static_cast<float>(runtime->stageHeight()),
                                   details.title, details.price);
  _dialog->setAnswerHandler(
      [this, itemId, step](bool bought) {
        _dialog->removeFromParent();
        // Cleared before the purchase goes on, because a dialog still set makes the next purchase
        // fail as BUSY.
        _dialog.reset();
        if (bought) return complete(itemId, step);
        log("the person cancelled the purchase of " + itemId);
        fail(PURCHASE_FAILED, CANCELLED, itemId, true);
      },
      _instance);
  if (const auto overlay = _overlay.lock()) overlay->addChild(_dialog);
}

BillingPurchase BillingExtension::makePurchase(const std::string& itemId, bool badSignature) {
  BillingPurchase purchase;
  // The number is only read here; complete() advances it once the purchase is kept.
  purchase.orderId = orderId(_nextOrder);
  purchase.itemId = itemId;
  const auto runtime = _runtime.lock();
  purchase.purchaseTime = runtime ? runtime->wallClockMs() : 0;
  purchase.token = UniqueIdGenerator().next();
  purchase.json = json::stringify(json::Value{{"orderId", purchase.orderId},
                                              {"productId", itemId},
                                              {"purchaseTime", purchase.purchaseTime},
                                              {"purchaseToken", purchase.token}});
  // A bad signature is a real signature of other bytes.
  const auto signature = crypto::rsaSha256Sign(signingKey(), badSignature ? purchase.json + " " : purchase.json);
  // A signing failure doesn't stop the purchase; the record just carries an empty signature.
  purchase.signature = signature.ok() ? crypto::base64Encode(*signature.bytes) : "";
  return purchase;
}

std::string BillingExtension::keep() {
  // Having no store counts as success, so purchases and consumption still work in memory.
  if (!_store) return "";
  const FlushResult flushed = _store->flush();
  return flushed.status == FlushStatus::Failed ? NOT_KEPT + flushed.error : "";
}

void BillingExtension::complete(const std::string& itemId, Step step) {
  BillingPurchase bought = makePurchase(itemId, step == Step::BadSignature);
  const std::string key = OWNED_PREFIX + bought.orderId;
  if (_store) {
    _store->set(key, recordText(bought));
    // The record and the next number go into the same flush. With _nextOrder at 7, order 7 is
    // filed and 8 is written as the next number.
    _store->set(KEY_NEXT_ORDER, _nextOrder + 1);
  }
  if (std::string error = keep(); !error.empty()) {
    // Taking the record out again keeps a later flush from saving a purchase that was reported as
    // failed. _nextOrder hasn't moved, so the next attempt uses the same order number.
    _store->remove(key);
    return fail(PURCHASE_FAILED, std::move(error), itemId);
  }
  ++_nextOrder;
  _owned.push_back(bought);
  log("bought " + itemId + ", order " + bought.orderId);
  BillingNotice notice;
  notice.purchases.push_back(std::move(bought));
  notify(PURCHASE_SUCCEEDED, std::move(notice), step == Step::Twice);
}

void BillingExtension::loadDetails(const std::vector<std::string>& itemIds) {
  std::string call = "details";
  for (const std::string& id : itemIds) call += " " + id;
  if (!ready(call, DETAILS_FAILED)) return;
  const Step step = _script->next(Request::Details);
  if (step == Step::Hang) return;
  if (step == Step::Fail) return fail(DETAILS_FAILED, REFUSED);
  BillingNotice notice;
  // Unknown ids are left out without an error, so the answer may be shorter than the request or
  // even empty; an id asked for twice is listed twice.
  for (const std::string& id : itemIds)
    if (const BillingItemDetails* details = item(id)) notice.details.push_back(*details);
  notify(DETAILS_LOADED, std::move(notice), step == Step::Twice);
}

void BillingExtension::loadOwned() {
  if (!ready("owned", OWNED_FAILED)) return;
  const Step step = _script->next(Request::Owned);
  if (step == Step::Hang) return;
  if (step == Step::Fail) return fail(OWNED_FAILED, REFUSED);
  BillingNotice notice;
  // A copy, so the notice shows the purchases as they are now, even if one is consumed before it
  // is dispatched.
  notice.purchases = _owned;
  notify(OWNED_LOADED, std::move(notice), step == Step::Twice);
}

void BillingExtension::consume(const std::string& itemId) {
  if (!ready("consume " + itemId, CONSUME_FAILED)) return;
  const Step step = _script->next(Request::Consume);
  if (step == Step::Hang) return;
  if (step == Step::Fail) return fail(CONSUME_FAILED, REFUSED);
  // The first match is the oldest purchase of the item, and one call consumes one purchase: two
  // packs of the same kind need two calls.
  const auto found = std::find_if(_owned.begin(), _owned.end(),
                                  [&itemId](const BillingPurchase& purchase) { return purchase.itemId == itemId; });
  if (found == _owned.end()) return fail(CONSUME_FAILED, NOT_OWNED + itemId);
  const std::string key = OWNED_PREFIX + found->orderId;
  if (_store) _store->remove(key);
  if (std::string error = keep(); !error.empty()) {
    // The purchase is still in _owned at this point, so its record can be put back and store and
    // memory agree again.
    _store->set(key, recordText(*found));
    return fail(CONSUME_FAILED, std::move(error));
  }
  log("consumed " + itemId + ", order " + found->orderId + (step == Step::Unanswered ? ", no answer sent" : ""));
  // Erasing invalidates found, so the key and the log line are made before it.
  _owned.erase(found);
  // By now the purchase is gone from both store and memory; only the notice is held back, so a
  // repeated consume can fail with NOT_OWNED.
  if (step == Step::Unanswered) return;
  BillingNotice notice;
  notice.itemId = itemId;
  notify(CONSUME_SUCCEEDED, std::move(notice), step == Step::Twice);
}

}  // namespace pelloria::platform
