/*
 * Lets the base class build the display, then attaches both ad networks and, if one is installed,
 * the billing extension to its native container.
 */
#include "app/AndroidApplicationView.h"

#include "platform/display/NativeContainer.h"
#include "platform/sdk/BillingExtension.h"
#include "platform/sdk/MediabrixSdk.h"
#include "platform/sdk/SupersonicSdk.h"

namespace pelloria {

void AndroidApplicationView::initializeDisplay() {
  ApplicationView::initializeDisplay();
  platform::NativeContainer* list = nativeDisplayList();
  // Shares ownership with the container's existing owner; without a native list the overlay is
  // null.
  const auto overlay = list ? std::static_pointer_cast<platform::NativeContainer>(list->shared_from_this()) : nullptr;
  platform::MediabrixSdk::device().attach(nativeStage(), overlay);
  platform::SupersonicSdk::device().attach(nativeStage(), overlay);
  if (const auto billing = platform::BillingExtension::installed()) billing->attach(overlay);
}

}  // namespace pelloria
