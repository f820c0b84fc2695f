#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "core/iap/IMode.h"

namespace pelloria {

// The inert mode: requests do nothing, restart answers ready at once. Store modes build on it
// and report on the dispatcher they were made with (the manager), which they do not hold.
class BaseMode : public IMode {
 public:
  BaseMode(int modeId, std::weak_ptr<platform::EventDispatcher> dispatcher)
      : _modeId(modeId), _dispatcher(std::move(dispatcher)) {}

  void init() override {}
  void destroy() override {}
  int getModeId() override { return _modeId; }

  bool isIAPAvailable() override { return _available; }
  void restart() override;
  void requestIAPUnits(const std::optional<std::vector<std::string>>&, const std::optional<std::string>&) override {}
  void purchaseIAPUnit(const std::string&, int, const std::string&) override {}
  void consumeIAPUnit(const std::string&, int) override {}
  bool isIAPUnitPurchasingConsumable() override { return false; }
  void restoreInventory() override {}
  void requestInventory() override {}
  const DefaultIAPUnit* getUnitById(const std::string& id) override;
  void initializeWithPlatformStoreItems(const platform::json::Value&) override {}
  const std::optional<Units>& IAPUnits() override { return _units; }
  void setIAPUnits(std::optional<Units> units) override { _units = std::move(units); }

 protected:
  // An IAPEvent of this mode on the dispatcher.
  void send(std::string type, std::any data = {});

  std::optional<Units> _units;
  std::map<std::string, DefaultIAPUnit, std::less<>> _unitsById;

 private:
  int _modeId;
  std::weak_ptr<platform::EventDispatcher> _dispatcher;
  bool _available = true;
};

}  // namespace pelloria
