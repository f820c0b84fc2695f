#pragma once

#include <memory>

namespace pelloria::platform {
class Button;
}

namespace pelloria {

// What the board uses of the play screen's HUD.
class IGameUI {
 public:
  virtual ~IGameUI() = default;

  // The board enables and disables it; a press undoes the last move.
  virtual std::shared_ptr<platform::Button> undoButton() const = 0;
  virtual void updateGoalCriteriaTexts() = 0;
  virtual void updateMovesText() = 0;
  // Each does nothing when the hint is already in or out.
  virtual void showReleaseToUndo() = 0;
  virtual void hideReleaseToUndo() = 0;
};

}  // namespace pelloria
