/*
 * Makes the inert online mode for id 1 and null for other ids, such as 2.
 */
#include "core/iap/DefaultModeFactory.h"

#include "core/iap/BaseMode.h"
#include "core/iap/IIAPManager.h"

namespace pelloria {

std::shared_ptr<IMode> DefaultModeFactory::createMode(int modeId) {
  return modeId == IAPConstants::MODE_ONLINE_PROCESSING ? createOnlineProcessingMode() : nullptr;
}

std::shared_ptr<IMode> DefaultModeFactory::createOnlineProcessingMode() {
  // Without a prior setIAPManager the mode's events reach nobody.
  return std::make_shared<BaseMode>(IAPConstants::MODE_ONLINE_PROCESSING, _manager);
}

}  // namespace pelloria
