/*
 * Keeps the mode, then at once announces readiness in an event carrying it.
 */
#include "core/iap/AndroidIAPManager.h"

#include "core/iap/IAPEvent.h"

namespace pelloria {

void AndroidIAPManager::init(int mode) {
  _mode = mode;
  IAPEvent ready(IAPEvent::EVENT_IAP_READY, mode);
  dispatchEvent(ready);
}

}  // namespace pelloria
