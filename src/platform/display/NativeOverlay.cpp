#include "platform/display/NativeOverlay.h"

namespace pelloria::platform {

void NativeOverlay::notifyFrame() { dispatchEventWith(Event::FRAME_TICK); }

}  // namespace pelloria::platform
