/*
 * Turns a hit's outcome into one event, shown to the library if it still exists, then to the
 * listeners.
 */
#include "core/analytic/QorGIFRequest.h"

#include "core/analytic/IGATrackingLibrary.h"

namespace pelloria {

void QorGIFRequest::announce(const char* type) {
  platform::Event event(type);
  if (const auto library = _library.lock()) library->handleHitOutcome(event);
  dispatchEvent(event);
}

}  // namespace pelloria
