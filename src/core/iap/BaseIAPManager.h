#pragma once

#include <memory>

#include "core/iap/IIAPManager.h"

namespace pelloria {

class IMode;
class IModeFactory;

// Hands every operation to its one mode, made by the factory it is initialised with.
class BaseIAPManager : public IIAPManager {
 public:
  // Keeps the factory, hands it this manager, makes the default mode and starts it.
  void init(std::shared_ptr<IModeFactory> factory);
  void destroy() override;
  int getMode() override;

  bool isIAPAvailable() override;
  void restart() override;
  void requestIAPUnits(const std::optional<std::vector<std::string>>& ids = std::nullopt,
                       const std::optional<std::string>& text = std::nullopt) override;
  void purchaseIAPUnit(const std::string& id, int quantity = 1, const std::string& text = "") override;
  void consumeIAPUnit(const std::string& id, int quantity = 1) override;
  bool isIAPUnitPurchasingConsumable() override;
  // Loads the owned items, as requestInventory does.
  void restoreInventory() override;
  void requestInventory() override;
  const DefaultIAPUnit* getUnitById(const std::string& id) override;
  void initializeWithPlatformStoreItems(const platform::json::Value& items) override;
  const std::optional<Units>& IAPUnits() override;
  void setIAPUnits(std::optional<Units> units) override;

 private:
  std::shared_ptr<IModeFactory> _factory;
  std::shared_ptr<IMode> _mode;
};

}  // namespace pelloria
