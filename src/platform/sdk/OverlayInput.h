#pragma once

#include <functional>
#include <memory>

#include "platform/events/Listener.h"

namespace pelloria::platform {

// The listeners of the stand-ins' overlay panels: a touch that begins on a node, and the back
// key, which a modal panel takes from the game whether it acts on it or not.
class OverlayInput {
 public:
  // For NATIVE_TOUCH of a node: fn when a touch begins on it.
  static Listener onTouchBegan(std::function<void()> fn, std::weak_ptr<const void> owner);
  // For KEY_DOWN and KEY_UP of a panel: the back key's default is stopped, and fn runs on its
  // press.
  static Listener onBack(std::function<void()> fn, std::weak_ptr<const void> owner);
};

}  // namespace pelloria::platform
