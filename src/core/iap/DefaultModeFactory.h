#pragma once

#include <memory>

#include "core/iap/IAPConstants.h"
#include "core/iap/IModeFactory.h"

namespace pelloria {

// Makes the online-processing mode, here the inert base mode; other ids make no mode. Modes
// report on the manager it was given, which it does not hold.
class DefaultModeFactory : public IModeFactory {
 public:
  explicit DefaultModeFactory(int defaultMode = IAPConstants::MODE_ONLINE_PROCESSING) : _defaultMode(defaultMode) {}

  void setIAPManager(const std::shared_ptr<IIAPManager>& manager) override { _manager = manager; }
  int getDefaultMode() override { return _defaultMode; }
  std::shared_ptr<IMode> createMode(int modeId) override;

 protected:
  virtual std::shared_ptr<IMode> createOnlineProcessingMode();

  std::weak_ptr<IIAPManager> _manager;

 private:
  int _defaultMode;
};

}  // namespace pelloria
