#pragma once

#include <memory>

namespace pelloria {

class FUEUI;

// One tutorial level's script. The overlay owns it for the level and calls the hook of each
// trigger after its own part of that trigger; the script reads the overlay's state and drives
// its means (narrator, scrims, veil, arrow, label, sweet moves, buttons, counter) and the board.
// A hook that ends the level may destroy the overlay: after `fue.isDestroyed()` a script
// touches nothing of it.
class FUEScript {
 public:
  virtual ~FUEScript() = default;

  // The script of a tutorial id; null for an id without one.
  static std::unique_ptr<FUEScript> create(int fueLevelID);

  // The opener, right after the level start hid everything.
  virtual void onStart(FUEUI&) {}
  // A tap through a dialogue: "ButtonClick" played and the step already raised; the overlay
  // sends "fueNextButtonClicked" after it.
  virtual void onTapThrough(FUEUI&) {}
  // Every touch-down, after the header hide and the tap-through that touch made.
  virtual void onTouchDown(FUEUI&) {}
  // Either answer button: the click played and both buttons hidden.
  virtual void onAnswer(FUEUI&) {}
  // The end of a merging sequence; the idle clock is already back at 0.
  virtual void onMergingSequenceFinish(FUEUI&) {}
  // After the board handled a release; the future-tile border is already white again.
  virtual void onReleaseTileDragging(FUEUI&) {}
  // An undo: the undo count is already raised and the idle clock back at 0.
  virtual void onUndoLastMove(FUEUI&) {}
  virtual void onMamaMatch(FUEUI&) {}
  // Every tick, after the clocks moved on and before the label's pulse.
  virtual void update(FUEUI&, double) {}
};

}  // namespace pelloria
