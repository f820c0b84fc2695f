#pragma once

#include <memory>

namespace pelloria {

class FUESweetMove;

// What the board tells the tutorial layer and reads of it. The layer exists on every level
// and is hidden on levels without a tutorial id.
class IFUEUI {
 public:
  // Tutorial level ids, compared with DataManager::fueLevelID().
  static constexpr int LEVEL_LEVEL_1 = 1;
  static constexpr int LEVEL_LEVEL_2 = 2;
  static constexpr int LEVEL_MOVES_CALLOUT = 3;
  static constexpr int LEVEL_INTRO_TO_UNDO_BUTTON = 4;
  static constexpr int LEVEL_INTRO_TO_MAMA_MATCH = 5;
  static constexpr int LEVEL_MINI_MAMA_ADVICE = 6;

  virtual ~IFUEUI() = default;

  virtual int currentFUESection() const = 0;  // 0 at every level start
  // The scripted drag in progress, or null.
  virtual std::shared_ptr<const FUESweetMove> currentSweetMove() const = 0;

  virtual void onSetTileDragging() = 0;
  virtual void onForcedTileMoved(bool willLandInPlace) = 0;
  virtual void redrawForcedTileDragPath() = 0;
  virtual void removeForcedTileDragPath() = 0;
  virtual void onReleaseForcedTileDraggingInCorrectPlace() = 0;
  virtual void onReleaseTileDragging() = 0;
  virtual void onInputUp() = 0;
  virtual void onUndoLastMove() = 0;
  virtual void onMamaMatch() = 0;
  virtual void onGoalCriteriaUpdated() = 0;
};

}  // namespace pelloria
