#pragma once

#include <memory>

#include "platform/display/NativeContainer.h"

namespace pelloria::platform {

// The root of the native overlay. The stage draws it above the display tree and dispatches
// "frameTick" on it once per frame (the runtime list's per-frame notice).
class NativeOverlay : public NativeContainer {
 public:
  static std::shared_ptr<NativeOverlay> create() { return std::shared_ptr<NativeOverlay>(new NativeOverlay()); }

  void notifyFrame();

 private:
  NativeOverlay() = default;
};

}  // namespace pelloria::platform
