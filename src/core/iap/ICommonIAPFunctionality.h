#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/iap/DefaultIAPUnit.h"
#include "platform/events/EventDispatcher.h"
#include "platform/json/Json.h"

namespace pelloria {

// What the purchase manager and each of its modes do. Every answer is an IAPEvent dispatched on
// the manager, within the call when it fails at once, else later; subscribe before calling.
class ICommonIAPFunctionality : public platform::EventDispatcher {
 public:
  using Units = std::vector<DefaultIAPUnit>;

  // Whether requests can reach the store now.
  virtual bool isIAPAvailable() = 0;
  // Restarts the store connection; ends with "event.iap.ready".
  virtual void restart() = 0;
  // The details of the listed units: "event.iap.puLoaded" or "event.iap.puLoadFailed".
  virtual void requestIAPUnits(const std::optional<std::vector<std::string>>& ids = std::nullopt,
                               const std::optional<std::string>& text = std::nullopt) = 0;
  // Buys one unit; only the id reaches the store: "event.iap.purchaseCompleted" or
  // "event.iap.purchaseFailed".
  virtual void purchaseIAPUnit(const std::string& id, int quantity = 1, const std::string& text = "") = 0;
  // Consumes an owned unit: "event.iap.consumingCompleted" or "event.iap.consumingFailed".
  virtual void consumeIAPUnit(const std::string& id, int quantity = 1) = 0;
  // Whether bought units must be consumed.
  virtual bool isIAPUnitPurchasingConsumable() = 0;
  virtual void restoreInventory() = 0;
  // The owned items: "event.iap.inventoryLoaded" or "event.iap.inventoryLoadFailed".
  virtual void requestInventory() = 0;
  // The unit of that id, or null.
  virtual const DefaultIAPUnit* getUnitById(const std::string& id) = 0;
  // The web game platform's store items (an array of plain objects).
  virtual void initializeWithPlatformStoreItems(const platform::json::Value& items) = 0;
  // The unit list, none until set.
  virtual const std::optional<Units>& IAPUnits() = 0;
  virtual void setIAPUnits(std::optional<Units> units) = 0;
};

}  // namespace pelloria
