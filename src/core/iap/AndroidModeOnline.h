#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/iap/BaseModeAndroid.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class BillingExtension;
struct BillingPurchase;
class IRuntime;
}  // namespace platform

// The online-processing mode over the device's billing extension: it starts and stops the
// billing service with the store's public key, passes requests on while the store can be
// reached, fails them within the call when it cannot, and turns each of the extension's notices
// into an IAPEvent on the manager. A purchase record whose signature the public key does not
// verify is never passed on as bought or owned. The first answer of a start, or none within
// START_ANSWER_MS, ends the start with "event.iap.ready"; an answer after that still counts.
class AndroidModeOnline : public BaseModeAndroid {
 public:
  static constexpr double START_ANSWER_MS = 5000;
  static constexpr const char* TRACE_STARTED = "Billing service started";
  static constexpr const char* TRACE_NOT_SUPPORTED = "Billing service not supported";
  static constexpr const char* TRACE_NO_ANSWER = "Billing service did not answer, taken as not supported";
  static constexpr const char* TRACE_STOPPING = "Try to stop billing service";
  static constexpr const char* TRACE_STARTING_AGAIN = "And try to start billing service again";
  static constexpr const char* TRACE_RESTART_ERROR = "Error during stopping billing service e=";
  static constexpr const char* TRACE_BAD_SIGNATURE = "Billing record with a signature that does not match, set aside: ";

  AndroidModeOnline(std::string publicKey, std::weak_ptr<platform::EventDispatcher> dispatcher,
                    std::weak_ptr<platform::IRuntime> runtime = {});
  ~AndroidModeOnline() override;

  void init() override;
  void destroy() override;
  void restart() override;
  bool isIAPAvailable() override;
  void purchaseIAPUnit(const std::string& id, int quantity = 1, const std::string& text = "") override;
  void requestIAPUnits(const std::optional<std::vector<std::string>>& ids = std::nullopt,
                       const std::optional<std::string>& text = std::nullopt) override;
  void requestInventory() override;
  void consumeIAPUnit(const std::string& id, int quantity = 1) override;
  void initializeWithPlatformStoreItems(const platform::json::Value& items) override;

 private:
  using Handler = void (AndroidModeOnline::*)(const platform::Event&);
  struct Subscription {
    const char* notice;
    Handler handler;
    platform::Listener listener;
  };

  void subscribe(bool answersOnly);
  void unsubscribe(bool answersOnly);
  // Starts the service and waits for its first answer; a start that throws is not supported.
  void startService(bool restarting);
  // The end of a start: the answer or its absence decides the flag; ready is sent once.
  void endStart(bool supported, const char* trace);
  void clearStartTimer();

  void onReady(const platform::Event& event);
  void onUnsupported(const platform::Event& event);
  void onPurchaseSucceeded(const platform::Event& event);
  void onPurchaseFailed(const platform::Event& event);
  void onDetailsLoaded(const platform::Event& event);
  void onDetailsFailed(const platform::Event& event);
  void onOwnedLoaded(const platform::Event& event);
  void onOwnedFailed(const platform::Event& event);
  void onConsumeSucceeded(const platform::Event& event);
  void onConsumeFailed(const platform::Event& event);
  // Whether the record is signed with the store's key and names the item and order it comes
  // with; traced when it is not.
  bool verified(const platform::BillingPurchase& purchase) const;

  std::string _publicKey;
  std::weak_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<platform::BillingExtension> _extension;  // null on a device without billing
  bool _supported = true;
  bool _readySent = false;
  std::uint64_t _startTimer = 0;
  std::vector<Subscription> _subscriptions;
};

}  // namespace pelloria
