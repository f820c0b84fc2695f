/*
 * Gives each touch or key the overlay takes to a single node. A beginning touch picks its target
 * by hitTest, or else the modal node, and _held ties the finger's id to it until Ended.
 */
#include "platform/display/NativeOverlay.h"

#include <algorithm>
#include <string>

#include "platform/runtime/InputData.h"

namespace pelloria::platform {

void NativeOverlay::notifyFrame() { dispatchEventWith(Event::FRAME_TICK); }

bool NativeOverlay::processTouch(const RawTouch& raw) {
  auto held = std::find_if(_held.begin(), _held.end(), [&](const HeldTouch& touch) { return touch.id == raw.id; });
  std::shared_ptr<NativeDisplayObject> target;
  if (raw.phase == RawTouch::Phase::Began) {
    if (held != _held.end()) _held.erase(held);  // its end was lost
    target = hitTest({raw.x, raw.y});
    if (!target) target = modalNode();
    if (!target) return false;
    _held.push_back({raw.id, target});
  } else {
    // This finger did not begin on the overlay, yet it is still swallowed while a modal node
    // shows.
    if (held == _held.end()) return modalNode() != nullptr;
    // The copied pointer keeps the node alive for the dispatch below after its entry is erased.
    target = held->target;
    if (raw.phase == RawTouch::Phase::Ended) _held.erase(held);
  }
  target->dispatchEventWith(NATIVE_TOUCH, false, raw);
  return true;
}

bool NativeOverlay::processKey(std::string_view type, const KeyData& key) {
  const auto modal = modalNode();
  if (!modal) return false;
  Event event(std::string(type), false, true, key);
  modal->dispatchEvent(event);
  return true;
}

}  // namespace pelloria::platform
