/*
 * Builds a new online mode on each call from the factory's key, manager and runtime.
 */
#include "core/iap/AndroidModeFactory.h"

#include "core/iap/AndroidModeOnline.h"
#include "core/iap/IIAPManager.h"

namespace pelloria {

std::shared_ptr<IMode> AndroidModeFactory::createOnlineProcessingMode() {
  return std::make_shared<AndroidModeOnline>(_publicKey, _manager, _runtime);
}

}  // namespace pelloria
