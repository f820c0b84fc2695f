/*
 * Tries one step by moving tiles in the model for real, and puts them back if the step is refused.
 * step() resets the result and the box, then move() works recursively: it examines the cells a
 * tile enters, writes its new place and sends the displaced tiles the opposite way. A refusal
 * found at any depth makes isMade() false, which ends the whole chain.
 */
#include "engine/model/TileDrag.h"

#include <algorithm>

#include "constants/MoveFailTypes.h"

namespace pelloria {

namespace {

int cellCount(const TileValue& value) { return value.gridWidth * value.gridHeight; }

}  // namespace

TileDrag::Result TileDrag::step(int heldId, int dx, int dy) {
  _result = {};
  _result.dx = dx;
  _result.dy = dy;
  const BoardModel::PlacedTile* held = _model.tile(heldId);
  if (!held) return _result;
  _heldId = heldId;
  _maxCells = cellCount(held->value);
  _isTooSmall = false;
  // The box starts inside out, so the first cell given to widenBox() sets all four sides.
  _boxLeft = _model.cols();
  _boxTop = _model.rows();
  _boxRight = -1;
  _boxBottom = -1;
  std::vector<Moved> before;
  before.reserve(_model.tiles().size());
  for (const auto& tile : _model.tiles()) before.push_back({tile.value.id, tile.col, tile.row});
  move(heldId, dx, dy);
  if (!_result.isMade()) {
    // Every tile is placed before any cell is covered again, so the half-made moves leave no trace
    // in the cells.
    for (const auto& tile : before) _model.place(tile.id, tile.col, tile.row);
    _model.coverAll();
  }
  return std::move(_result);
}

void TileDrag::move(int id, int dx, int dy) {
  if (!_result.isMade()) return;
  // A copy, because the old cell is still needed after the model has the new one.
  const BoardModel::PlacedTile tile = *_model.tile(id);
  const int width = tile.value.gridWidth;
  const int height = tile.value.gridHeight;
  int jumpX = 1;
  int jumpY = 1;
  std::vector<int> listed;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (!examine(id, tile.col + x + dx, tile.row + y + dy, listed, &jumpX, &jumpY)) return;
  // Once the held tile met a single bigger one, any box overflow further down is blamed on size.
  if (id == _heldId && listed.size() == 1 && cellCount(_model.tile(listed.front())->value) > cellCount(tile.value))
    _isTooSmall = true;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const int col = tile.col + x;
      const int row = tile.row + y;
      if (!widenBox(col, row)) {
        refuse(_isTooSmall ? MoveFailTypes::TOO_SMALL : MoveFailTypes::TOO_MANY_TILES, id);
        return;
      }
      // The first loop has examined the nearest step, so only longer jumps are left. Next to a
      // displaced tile 2 wide, jumpX is 2 and k runs once.
      const int jump = dx != 0 ? jumpX : jumpY;
      for (int k = 2; k <= jump; ++k)
        if (!examine(id, col + dx * k, row + dy * k, listed, nullptr, nullptr)) return;
    }
  // Uncovering needs the old place and covering the new one, so the order matters.
  _model.uncover(id);
  _model.place(id, tile.col + dx * jumpX, tile.row + dy * jumpY);
  _model.cover(id);
  _result.moved.push_back({id, tile.col + dx * jumpX, tile.row + dy * jumpY});
  for (const int other : listed) {
    // A tile 2 wide at column 0 stepping right meets a single cell at column 2: it goes to column
    // 1, and the other moves by -2 to column 0.
    move(other, -dx * width, -dy * height);
    if (!_result.isMade()) return;
  }
}

// Looks at one cell a moving tile would enter. False (and the step refused) when it is off the
// board or holds an immovable tile; another tile there joins the displaced ones.
bool TileDrag::examine(int id, int col, int row, std::vector<int>& listed, int* jumpX, int* jumpY) {
  if (!_model.isPlayable(col, row)) {
    refuse(MoveFailTypes::NOT_IN_BOARD, id);
    return false;
  }
  const int otherId = _model.tileAt(col, row);
  if (otherId == BoardModel::NO_TILE || otherId == id) return true;
  const TileValue& other = _model.tile(otherId)->value;
  if (!other.isMovable) {
    refuse(MoveFailTypes::IMMOVABLE_TILE, otherId);
    return false;
  }
  if (std::find(listed.begin(), listed.end(), otherId) != listed.end()) return true;
  listed.push_back(otherId);
  if (jumpX) *jumpX = std::max(*jumpX, other.gridWidth);
  if (jumpY) *jumpY = std::max(*jumpY, other.gridHeight);
  return true;
}

bool TileDrag::widenBox(int col, int row) {
  _boxLeft = std::min(_boxLeft, col);
  _boxTop = std::min(_boxTop, row);
  _boxRight = std::max(_boxRight, col);
  _boxBottom = std::max(_boxBottom, row);
  // A held tile of 2 cells allows a box of 4 cells.
  return (_boxRight - _boxLeft + 1) * (_boxBottom - _boxTop + 1) <= 2 * _maxCells;
}

void TileDrag::refuse(const char* reason, int blamed) {
  _result.refusal = reason;
  _result.blamed = blamed;
}

}  // namespace pelloria
