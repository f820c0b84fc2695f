/*
 * Turns a button's touch phases into press outcomes, with _isDown as the only state. Began sets
 * the flag; a far move or the end clears it. After a cancel, further moves and the end report None
 * until another touch begins.
 */
#include "platform/display/PressGesture.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"

namespace pelloria::platform {

namespace {

bool isNear(DisplayObject& button, const Touch& touch) {
  // The box grows by MAX_DRAG_DIST on all four sides, edges included: with right() at 100, x = 150
  // is still near.
  const Rectangle box = button.getBounds(nullptr);
  const float x = touch.globalX(), y = touch.globalY();
  return x >= box.x - PressGesture::MAX_DRAG_DIST && y >= box.y - PressGesture::MAX_DRAG_DIST &&
         x <= box.right() + PressGesture::MAX_DRAG_DIST && y <= box.bottom() + PressGesture::MAX_DRAG_DIST;
}

// Hidden by itself or by an ancestor.
bool shown(const DisplayObject& object) {
  for (const DisplayObject* node = &object; node; node = node->parent())
    if (!node->visible()) return false;
  return true;
}

}  // namespace

PressGesture::Outcome PressGesture::onTouch(DisplayObject& button, const TouchEvent& event) {
  const Touch* touch = event.getTouch(&button);
  if (!touch) return Outcome::None;
  switch (touch->phase()) {
    case TouchPhase::Began:
      if (_isDown) return Outcome::None;
      _isDown = true;
      return Outcome::Pressed;
    case TouchPhase::Moved:
      if (!_isDown || isNear(button, *touch)) return Outcome::None;
      _isDown = false;
      return Outcome::Cancelled;
    case TouchPhase::Ended:
      if (!_isDown) return Outcome::None;
      _isDown = false;
      // A button hidden during the press yields Released, not Triggered, wherever the touch ends.
      return shown(button) && isNear(button, *touch) ? Outcome::Triggered : Outcome::Released;
    default:
      return Outcome::None;
  }
}

}  // namespace pelloria::platform
