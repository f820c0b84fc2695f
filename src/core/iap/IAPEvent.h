#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// A result of the store's billing, sent by the mode that produced it on the purchase manager.
// Data: none for ready; the list of DefaultIAPUnit for puLoaded; the list of
// DefaultIAPInventoryItem for purchaseCompleted and inventoryLoaded; the item id (an optional
// text) for purchaseFailed; the item id for purchaseUserCancelled and consumingCompleted; the
// error text for the other failures.
class IAPEvent : public platform::Event {
 public:
  static constexpr const char* EVENT_IAP_READY = "event.iap.ready";
  static constexpr const char* EVENT_IAP_PU_LOADED = "event.iap.puLoaded";
  static constexpr const char* EVENT_IAP_PU_LOAD_FAILED = "event.iap.puLoadFailed";
  static constexpr const char* EVENT_IAP_PURCHASE_COMPLETED = "event.iap.purchaseCompleted";
  static constexpr const char* EVENT_IAP_PURCHASE_FAILED = "event.iap.purchaseFailed";
  static constexpr const char* EVENT_IAP_PURCHASE_USER_CANCELLED = "event.iap.purchaseUserCancelled";
  static constexpr const char* EVENT_IAP_INVENTORY_LOADED = "event.iap.inventoryLoaded";
  static constexpr const char* EVENT_IAP_INVENTORY_FAILED = "event.iap.inventoryLoadFailed";
  static constexpr const char* EVENT_IAP_CONSUMING_COMPLETED = "event.iap.consumingCompleted";
  static constexpr const char* EVENT_IAP_CONSUMING_FAILED = "event.iap.consumingFailed";
  static constexpr const char* EVENT_IAP_TRANSACTIONS_RESTORED = "event.iap.transactionsRestored";
  static constexpr const char* EVENT_IAP_TRANSACTIONS_RESTORED_FAILED = "event.iap.transactionsRestoredFailed";

  IAPEvent(std::string type, int mode, std::any data = {}, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable, std::move(data)), _mode(mode) {}

  int mode() const { return _mode; }
  void setMode(int mode) { _mode = mode; }

 private:
  int _mode;
};

}  // namespace pelloria
