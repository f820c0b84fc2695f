#pragma once

#include <string>

#include "core/iap/BaseIAPManager.h"

namespace pelloria {

// The purchase manager over the device's store; it keeps the store's public key.
class AndroidIAPManager : public BaseIAPManager {
 public:
  explicit AndroidIAPManager(std::string publicKey) : _publicKey(std::move(publicKey)) {}

  const std::string& publicKey() const { return _publicKey; }

 private:
  std::string _publicKey;
};

}  // namespace pelloria
