#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/sdk/BillingRecords.h"
#include "platform/sdk/BillingScript.h"

namespace pelloria::platform {

class ILocalStore;
class IRuntime;
class NativeContainer;
class PurchaseDialog;

// The device's in-app billing. The desktop has no store, so this stand-in plays one that sells
// the game's four coin packs: a purchase asks the person on the overlay's purchase dialog in a
// window and is approved at once without one; bought items stay owned until consumed, kept in
// its own local store ("billing" in the data folder) that is flushed before each success notice,
// so a kill or a crash loses no purchase. Each purchase record is signed (RSA-SHA256) with the
// sandbox's own test key, assets/platform/billing-sandbox.pem of the application folder.
//
// Every request answers with a notice on this object on a later frame, never inside the call
// (data: BillingNotice); a stopped service's pending notices are dropped. Requests fail while
// the service is not started; nothing is asked of a device without billing or of an extension
// without its instance. One per process, installed by the application starter; tests make and
// script their own.
class BillingExtension : public EventDispatcher {
 public:
  static constexpr const char* SERVICE_READY = "billingServiceReady";
  static constexpr const char* SERVICE_UNSUPPORTED = "billingServiceUnsupported";
  static constexpr const char* PURCHASE_SUCCEEDED = "billingPurchaseSucceeded";
  static constexpr const char* PURCHASE_FAILED = "billingPurchaseFailed";
  static constexpr const char* DETAILS_LOADED = "billingDetailsLoaded";
  static constexpr const char* DETAILS_FAILED = "billingDetailsFailed";
  static constexpr const char* OWNED_LOADED = "billingOwnedLoaded";
  static constexpr const char* OWNED_FAILED = "billingOwnedFailed";
  static constexpr const char* CONSUME_SUCCEEDED = "billingConsumeSucceeded";
  static constexpr const char* CONSUME_FAILED = "billingConsumeFailed";
  static constexpr const char* NOTICES[] = {SERVICE_READY,  SERVICE_UNSUPPORTED, PURCHASE_SUCCEEDED, PURCHASE_FAILED,
                                            DETAILS_LOADED, DETAILS_FAILED,      OWNED_LOADED,       OWNED_FAILED,
                                            CONSUME_SUCCEEDED, CONSUME_FAILED};

  static constexpr const char* STORE_NAME = "billing";
  static constexpr const char* KEY_FILE = "assets/platform/billing-sandbox.pem";
  static constexpr const char* NOT_STARTED = "The billing service is not started";
  static constexpr const char* REFUSED = "The sandbox store refused the request";
  static constexpr const char* CANCELLED = "The purchase was cancelled";
  static constexpr const char* NOT_OWNED = "The item is not owned: ";
  static constexpr const char* UNKNOWN_ITEM = "Unknown item: ";
  static constexpr const char* NOT_KEPT = "The store could not keep the change: ";
  static constexpr const char* BUSY = "Another purchase is waiting for an answer";
  static constexpr const char* START_THREW = "The sandbox store failed to start";

  static std::shared_ptr<BillingExtension> installed();
  static void install(std::shared_ptr<BillingExtension> extension);

  // Without a data folder, the local stores' default one at first use (docs/sandbox.md).
  BillingExtension(std::shared_ptr<IRuntime> runtime, std::filesystem::path applicationFolder,
                   std::optional<std::filesystem::path> dataFolder = std::nullopt);
  ~BillingExtension() override;

  // Where the purchase dialog shows.
  void attach(std::weak_ptr<NativeContainer> overlay);
  void setScript(BillingScript script);
  // Every request since construction, as "name argument...".
  const std::vector<std::string>& calls() const { return _calls; }
  // The purchases kept, oldest first.
  const std::vector<BillingPurchase>& owned() const { return _owned; }
  // The dialog waiting for the person's answer, or null.
  const std::shared_ptr<PurchaseDialog>& dialog() const { return _dialog; }

  bool isSupported();
  void create();
  bool hasInstance() const { return _instance != nullptr; }

  // Throws when the script says so; answers ready or unsupported, or nothing when it hangs.
  void startService(const std::string& publicKey);
  void stopService();
  void purchase(const std::string& itemId);
  void loadDetails(const std::vector<std::string>& itemIds);
  void loadOwned();
  void consume(const std::string& itemId);

  // A notice as a store might send it unasked, on a later frame.
  void sendNotice(const std::string& type, BillingNotice notice);

 private:
  void readSandbox();
  void openStore();
  void loadOwnedRecords();
  std::string signingKey();
  bool asksThePerson() const;
  // Whether a request may go on: the instance exists, and the service is started or the
  // failure notice (when given) is on its way.
  bool ready(const std::string& call, const char* failed, BillingNotice notice = {});
  void notify(const std::string& type, BillingNotice notice, bool twice = false);
  void fail(const char* type, std::string error, std::string itemId = "", bool cancelled = false);
  void ask(const std::string& itemId, BillingScript::Step step);
  void complete(const std::string& itemId, BillingScript::Step step);
  BillingPurchase makePurchase(const std::string& itemId, bool badSignature);
  // Flushes the owned purchases; the reason it failed, or "".
  std::string keep();

  // Not held: the extension is process-wide and must not keep a finished run's runtime alive.
  std::weak_ptr<IRuntime> _runtime;
  std::weak_ptr<NativeContainer> _overlay;
  std::filesystem::path _applicationFolder;
  std::optional<std::filesystem::path> _dataFolder;
  std::optional<BillingScript> _script;
  std::vector<std::string> _calls;
  std::shared_ptr<const char> _instance;  // names the running service as the owner of its notices
  bool _started = false;
  bool _opened = false;
  std::shared_ptr<ILocalStore> _store;
  std::optional<std::string> _signingKey;
  std::vector<BillingPurchase> _owned;
  std::int64_t _nextOrder = 1;
  std::shared_ptr<PurchaseDialog> _dialog;
};

}  // namespace pelloria::platform
