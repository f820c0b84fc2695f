/*
 * Passes each purchase operation to the one mode that init obtains from the factory and starts.
 * Results do not come back through these calls: the mode dispatches them as events on this
 * manager. Before init, after destroy, or when the factory makes no mode, requests do nothing and
 * send no event, while queries answer false, 0, null or no units.
 */
#include "core/iap/BaseIAPManager.h"

#include "core/iap/IMode.h"
#include "core/iap/IModeFactory.h"

namespace pelloria {

namespace {

// IAPUnits returns a reference, so its answer without a mode must outlive the call.
const std::optional<ICommonIAPFunctionality::Units> NO_UNITS;

}  // namespace

void BaseIAPManager::init(std::shared_ptr<IModeFactory> factory) {
  _factory = std::move(factory);
  // The factory needs the manager before createMode, since modes are made with it.
  // shared_from_this requires that a shared_ptr already owns this manager.
  _factory->setIAPManager(std::static_pointer_cast<IIAPManager>(shared_from_this()));
  _mode = _factory->createMode(_factory->getDefaultMode());
  if (_mode) _mode->init();
}

void BaseIAPManager::destroy() {
  if (_mode) _mode->destroy();
  _mode.reset();
}

// 0 means no mode; online processing is 1.
int BaseIAPManager::getMode() { return _mode ? _mode->getModeId() : 0; }

bool BaseIAPManager::isIAPAvailable() { return _mode && _mode->isIAPAvailable(); }

void BaseIAPManager::restart() {
  if (_mode) _mode->restart();
}

void BaseIAPManager::requestIAPUnits(const std::optional<std::vector<std::string>>& ids,
                                     const std::optional<std::string>& text) {
  if (_mode) _mode->requestIAPUnits(ids, text);
}

void BaseIAPManager::purchaseIAPUnit(const std::string& id, int quantity, const std::string& text) {
  if (_mode) _mode->purchaseIAPUnit(id, quantity, text);
}

void BaseIAPManager::consumeIAPUnit(const std::string& id, int quantity) {
  if (_mode) _mode->consumeIAPUnit(id, quantity);
}

bool BaseIAPManager::isIAPUnitPurchasingConsumable() { return _mode && _mode->isIAPUnitPurchasingConsumable(); }

void BaseIAPManager::restoreInventory() { requestInventory(); }

void BaseIAPManager::requestInventory() {
  if (_mode) _mode->requestInventory();
}

const DefaultIAPUnit* BaseIAPManager::getUnitById(const std::string& id) { return _mode ? _mode->getUnitById(id) : nullptr; }

void BaseIAPManager::initializeWithPlatformStoreItems(const platform::json::Value& items) {
  if (_mode) _mode->initializeWithPlatformStoreItems(items);
}

const std::optional<ICommonIAPFunctionality::Units>& BaseIAPManager::IAPUnits() {
  return _mode ? _mode->IAPUnits() : NO_UNITS;
}

void BaseIAPManager::setIAPUnits(std::optional<Units> units) {
  if (_mode) _mode->setIAPUnits(std::move(units));
}

}  // namespace pelloria
