#pragma once

namespace pelloria::platform {

// Payload of the runtime's "touch" event: one finger (the mouse on the desktop), in stage pixels.
struct RawTouch {
  enum class Phase { Began, Moved, Ended };
  Phase phase = Phase::Began;
  float x = 0;
  float y = 0;
  int id = 0;
};

// Payload of "keyDown" / "keyUp". The back key is Escape or Backspace on the desktop.
struct KeyData {
  static constexpr int BACK = 16777238;  // the device's back-key code
  int keyCode = 0;
  bool isBack() const { return keyCode == BACK; }
};

}  // namespace pelloria::platform
