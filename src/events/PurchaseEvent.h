#pragma once

#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// A purchase request on the bus's native channel; the outcomes come back as IAPDirector's
// display events. Never cancelable.
class PurchaseEvent : public platform::Event {
 public:
  static constexpr const char* PURCHASE_ITEM_REQUESTED = "purchaseEvent.purchaseItemRequested";
  static constexpr const char* PURCHASE_ITEM_CONFIRMED = "purchaseEvent.purchaseItemConfirmed";
  static constexpr const char* PURCHASE_ITEM_FAILED = "purchaseEvent.purchaseItemFailed";
  static constexpr const char* PURCHASE_ITEM_USER_CANCELED = "purchaseEvent.purchaseItemUserCanceled";

  // Data of PURCHASE_ITEM_REQUESTED.
  struct Item {
    std::string id;  // the store item id
  };

  explicit PurchaseEvent(std::string type, bool bubbles = false, std::any data = {})
      : platform::Event(std::move(type), bubbles, false, std::move(data)) {}
};

}  // namespace pelloria
