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

// Payload of "keyDown" / "keyUp". Escape and Backspace are the device's back key on the
// desktop and arrive as BACK; letters arrive as upper-case ASCII, other ASCII keys as themselves.
struct KeyData {
  static constexpr int BACK = 16777238;  // the device's back-key code
  static constexpr int ESCAPE = 27;
  int keyCode = 0;
  bool isBack() const { return keyCode == BACK; }
};

// Payload of "resize": the stage's new size in pixels.
struct StageSize {
  int width = 0;
  int height = 0;
};

}  // namespace pelloria::platform
