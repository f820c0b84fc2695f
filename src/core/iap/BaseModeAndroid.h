#pragma once

#include "core/iap/BaseMode.h"

namespace pelloria {

// The base of the modes over the device's store: what they sell are consumables.
class BaseModeAndroid : public BaseMode {
 public:
  using BaseMode::BaseMode;

  bool isIAPUnitPurchasingConsumable() override { return true; }
};

}  // namespace pelloria
