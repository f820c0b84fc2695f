#pragma once

#include <vector>

#include "engine/model/BoardEvents.h"
#include "engine/model/BoardModel.h"

namespace pelloria {

class GridGeometry;

// What clearing a tile does around it: the glass on each of its cells cracks once, and each wall
// or divisible tile touching one of its sides is hit once per touching cell (a corner does not
// touch). A wall with no strength left leaves the board; a divisible tile leaves at its first
// hit, so it breaks once per clear, and one bigger than a cell leaves two pieces of the next
// smaller size, flat, side by side along a wide tile and stacked in any other.
class BoardDamage {
 public:
  BoardDamage(BoardModel& model, const GridGeometry& grid) : _model(model), _grid(grid) {}

  // Deals the hits around the tile, still on the board, into the model, and appends them to
  // `hits` in the order dealt and the pieces of broken divisible tiles to `pieces`.
  void dealAround(int id, std::vector<DamageEvent>& hits, std::vector<PlacedValue>& pieces);

 private:
  DamageEvent hitGlass(int col, int row);
  DamageEvent hitWall(int col, int row, int id);
  DamageEvent breakDivisible(int col, int row, const BoardModel::PlacedTile& tile, std::vector<PlacedValue>& pieces);

  BoardModel& _model;
  const GridGeometry& _grid;
};

}  // namespace pelloria
