#pragma once

#include <memory>
#include <string>

#include "core/iap/DefaultModeFactory.h"

namespace pelloria {

namespace platform {
class IRuntime;
}

// Makes the mode over the device's billing, with the store's public key and the runtime whose
// clock bounds the wait for the billing's first answer.
class AndroidModeFactory : public DefaultModeFactory {
 public:
  AndroidModeFactory(std::string publicKey, int defaultMode = IAPConstants::MODE_ONLINE_PROCESSING,
                     std::weak_ptr<platform::IRuntime> runtime = {})
      : DefaultModeFactory(defaultMode), _publicKey(std::move(publicKey)), _runtime(std::move(runtime)) {}

 protected:
  std::shared_ptr<IMode> createOnlineProcessingMode() override;

 private:
  std::string _publicKey;
  std::weak_ptr<platform::IRuntime> _runtime;
};

}  // namespace pelloria
