#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Purchases of coin packs through the platform store. Every result is an IAPEvent on the
// manager.
class IIAPManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.iap::IIAPManager";

  virtual int getMode() const = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
