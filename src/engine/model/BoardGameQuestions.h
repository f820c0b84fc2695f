#pragma once

#include <optional>
#include <vector>

#include "engine/model/GridCell.h"
#include "engine/model/LessonRules.h"

namespace pelloria {

// What a board's game asks at the moment it needs to know, and where the running level keeps
// its counts: the game reads and writes the move count and the Mama matches made here, so
// whatever else changes them (bought moves, a lesson's script) is what the game reads next.
class BoardGameQuestions {
 public:
  // The lesson's scripted drag: the tile to drag, the path it must follow, where the tile it
  // makes must stand.
  struct SweetMove {
    GridCell tile;
    std::optional<std::vector<GridCell>> path;
    std::optional<GridCell> futureTileLoc;
    std::optional<GridCell> futureTileGridSize;
    bool isPathShownWhileDragging = false;
  };

  virtual ~BoardGameQuestions() = default;

  // The level is won and its last cascade runs.
  virtual bool isPostGame() const = 0;
  // The running level's lesson that changes the board, if any.
  virtual LessonRules::Lesson lesson() const = 0;
  virtual int tutorialSection() const = 0;  // 0 without a tutorial
  virtual std::optional<SweetMove> sweetMove() const = 0;
  virtual double score() const = 0;

  virtual int movesMade() const = 0;
  virtual void setMovesMade(int moves) = 0;
  virtual int mamaMatchesMade() const = 0;
  virtual void setMamaMatchesMade(int made) = 0;
};

}  // namespace pelloria
