#pragma once

namespace pelloria::platform {

class DisplayObject;
class TouchEvent;

// The press of a button: a touch that begins on it presses it, moving more than MAX_DRAG_DIST
// off its stage bounds cancels the press (coming back does not press again), and the end of a
// pressed touch releases it, a trigger when the button is shown and the touch ends near it.
class PressGesture {
 public:
  static constexpr float MAX_DRAG_DIST = 50;
  enum class Outcome { None, Pressed, Cancelled, Released, Triggered };

  Outcome onTouch(DisplayObject& button, const TouchEvent& event);
  bool isDown() const { return _isDown; }
  void reset() { _isDown = false; }

 private:
  bool _isDown = false;
};

}  // namespace pelloria::platform
