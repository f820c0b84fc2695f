#pragma once

#include <memory>

#include "platform/display/NativeContainer.h"

namespace pelloria::platform {

// The root of the native overlay. The stage draws it above the display tree and dispatches
// "frameTick" on it once per frame (the runtime list's per-frame notice). It remembers whether
// anything in it changed, so that a frame where nothing did can go undrawn.
class NativeOverlay : public NativeContainer {
 public:
  static std::shared_ptr<NativeOverlay> create() { return std::shared_ptr<NativeOverlay>(new NativeOverlay()); }

  void notifyFrame();

  // Something in the overlay changed since the last drawCompleted().
  bool changed() const { return _changed; }
  void drawCompleted() { _changed = false; }

 protected:
  void onChange() override { _changed = true; }

 private:
  NativeOverlay() = default;
  bool _changed = true;
};

}  // namespace pelloria::platform
