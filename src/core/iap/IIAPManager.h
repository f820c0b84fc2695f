#pragma once

#include "core/iap/ICommonIAPFunctionality.h"

namespace pelloria {

// Purchases of coin packs through the platform store. The manager hands every operation to its
// one mode; every result is an IAPEvent on the manager.
class IIAPManager : public ICommonIAPFunctionality {
 public:
  static constexpr const char* NAME = "com.quorvia.core.iap::IIAPManager";

  // The id of the current mode.
  virtual int getMode() = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
