#pragma once

#include <string>

#include "core/iap/IIAPManager.h"

namespace pelloria {

// The purchase manager over the store's billing service. The desktop build imitates a store
// whose billing answers at once: init() reports "event.iap.ready" before it returns.
class AndroidIAPManager : public IIAPManager {
 public:
  explicit AndroidIAPManager(std::string publicKey) : _publicKey(std::move(publicKey)) {}

  void init(int mode);
  int getMode() const override { return _mode; }
  void destroy() override {}

 private:
  std::string _publicKey;
  int _mode = 0;
};

}  // namespace pelloria
