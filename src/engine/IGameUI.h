#pragma once

#include <memory>
#include <vector>

namespace pelloria::platform {
class Button;
class Sprite;
}  // namespace pelloria::platform

namespace pelloria {

class Board;
class GoalCriterionTextField;

// What the board and the goal criteria use of the play screen's HUD.
class IGameUI {
 public:
  using GoalCriterionTexts = std::vector<std::shared_ptr<GoalCriterionTextField>>;

  virtual ~IGameUI() = default;

  // The board enables and disables it; a press undoes the last move.
  virtual std::shared_ptr<platform::Button> undoButton() const = 0;
  virtual void updateGoalCriteriaTexts() = 0;
  virtual void updateMovesText() = 0;
  // Each does nothing when the hint is already in or out.
  virtual void showReleaseToUndo() = 0;
  virtual void hideReleaseToUndo() = 0;

  // The goal criteria replace the placards at every level build and the HUD lays them out; null
  // before the HUD is built.
  virtual std::shared_ptr<platform::Sprite> goalsLayer() const = 0;
  virtual GoalCriterionTexts goalCriterionTexts() const = 0;
  virtual void setGoalCriterionTexts(GoalCriterionTexts texts) = 0;
  // The board the HUD was initialised with, while it lives: the goal icons are drawn with its services.
  virtual std::shared_ptr<Board> board() const = 0;
};

}  // namespace pelloria
