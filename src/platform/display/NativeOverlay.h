#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/NativeContainer.h"

namespace pelloria::platform {

struct KeyData;
struct RawTouch;

// The root of the native overlay. The stage draws it above the display tree, dispatches
// "frameTick" on it once per frame (the runtime list's per-frame notice) and offers it every
// touch and key before the tree. It remembers whether anything in it changed, so that a frame
// where nothing did can go undrawn.
class NativeOverlay : public NativeContainer {
 public:
  static std::shared_ptr<NativeOverlay> create() { return std::shared_ptr<NativeOverlay>(new NativeOverlay()); }

  void notifyFrame();
  // True when the overlay took the touch: it began on a touchable node or under a modal one, and
  // then every later phase of that finger follows it there. The node that took it hears it even
  // once it has left the overlay.
  bool processTouch(const RawTouch& raw);
  // True when a modal node took the key (sent on it, cancelable, data: KeyData); the key's
  // default action then never runs.
  bool processKey(std::string_view type, const KeyData& key);

  // Something in the overlay changed since the last drawCompleted().
  bool changed() const { return _changed; }
  void drawCompleted() { _changed = false; }

 protected:
  void onChange() override { _changed = true; }

 private:
  NativeOverlay() = default;
  bool _changed = true;

  struct HeldTouch {
    int id;
    std::shared_ptr<NativeDisplayObject> target;
  };
  std::vector<HeldTouch> _held;
};

}  // namespace pelloria::platform
