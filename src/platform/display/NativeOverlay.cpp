#include "platform/display/NativeOverlay.h"

namespace pelloria::platform {

void NativeOverlay::notifyFrame() { dispatchEventWith(Event::ENTER_FRAME); }

}  // namespace pelloria::platform
