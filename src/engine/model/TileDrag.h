#pragma once

#include <vector>

#include "engine/model/BoardModel.h"

namespace pelloria {

// One step of a held tile, on the model alone: whether the tile moves one cell (dx, dy), which
// tiles trade places with it, or why the step is refused. A made step is written into the model;
// a refused one leaves the model as it was.
//
// The tiles a step displaces move the other way, by the held tile's width or height, and may in
// turn displace others. The cells touched stay within a box of twice the held tile's cells, so a
// small tile cannot shove a big one aside.
class TileDrag {
 public:
  struct Moved {
    int id = BoardModel::NO_TILE;
    int col = 0;  // the top-left cell it moved to
    int row = 0;
  };
  struct Result {
    // In the order they moved. On a refusal, the moves made before it was found: the view plays
    // them, then sends every tile back.
    std::vector<Moved> moved;
    const char* refusal = nullptr;  // one of MoveFailTypes; null for a step made
    int blamed = BoardModel::NO_TILE;  // the tile the refusal is about
    int dx = 0;  // the step tried
    int dy = 0;
    bool isMade() const { return refusal == nullptr; }
  };

  explicit TileDrag(BoardModel& model) : _model(model) {}

  Result step(int heldId, int dx, int dy);

 private:
  void move(int id, int dx, int dy);
  bool examine(int id, int col, int row, std::vector<int>& listed, int* jumpX, int* jumpY);
  bool widenBox(int col, int row);
  void refuse(const char* reason, int blamed);

  BoardModel& _model;
  int _heldId = BoardModel::NO_TILE;
  int _maxCells = 0;
  bool _isTooSmall = false;
  int _boxLeft = 0;
  int _boxTop = 0;
  int _boxRight = -1;
  int _boxBottom = -1;
  Result _result;
};

}  // namespace pelloria
