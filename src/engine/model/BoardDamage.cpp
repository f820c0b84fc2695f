/*
 * Works out what a clearing tile does to its surroundings: glass under its own cells loses a
 * layer, and walls and divisible tiles next to its sides are hit. Changes to glass, walls and
 * broken tiles go straight into the model, while the pieces are only listed for the caller to
 * place later.
 */
#include "engine/model/BoardDamage.h"

#include "engine/model/GridGeometry.h"

namespace pelloria {

void BoardDamage::dealAround(int id, std::vector<DamageEvent>& hits, std::vector<PlacedValue>& pieces) {
  const BoardModel::PlacedTile* cleared = _model.tile(id);
  if (!cleared) return;
  // Position and size are copied out first, because the hits below can remove tiles and so shift
  // the model's list.
  const int left = cleared->col;
  const int top = cleared->row;
  const int width = cleared->value.gridWidth;
  const int height = cleared->value.gridHeight;
  // The loop covers the tile plus a border of one cell. For a tile 2 wide and 1 high that is 4 * 3
  // = 12 cells: 4 corners skipped, 2 of its own and 6 neighbours.
  for (int dx = -1; dx <= width; ++dx) {
    for (int dy = -1; dy <= height; ++dy) {
      const bool isCorner = (dx == -1 || dx == width) && (dy == -1 || dy == height);
      if (isCorner) continue;
      const int col = left + dx;
      const int row = top + dy;
      const BoardModel::Cell* cell = _model.cell(col, row);
      if (!cell) continue;
      if (dx >= 0 && dx < width && dy >= 0 && dy < height) {
        if (cell->glass > 0) hits.push_back(hitGlass(col, row));
        continue;
      }
      // Looked up afresh for each cell: a wall touching two border cells is hit twice unless the
      // first hit broke it, while a divisible tile is gone after its first.
      const BoardModel::PlacedTile* other = _model.tile(cell->tile);
      if (!other) continue;
      if (other->value.kind == TileValue::Kind::Wall) hits.push_back(hitWall(col, row, other->value.id));
      else if (other->value.kind == TileValue::Kind::Divisible)
        hits.push_back(breakDivisible(col, row, *other, pieces));
    }
  }
}

DamageEvent BoardDamage::hitGlass(int col, int row) {
  const int left = _model.cell(col, row)->glass - 1;
  _model.setGlass(col, row, left);
  return {.target = DamageEvent::Target::Glass, .col = col, .row = row, .strengthLeft = left, .isBroken = left <= 0};
}

DamageEvent BoardDamage::hitWall(int col, int row, int id) {
  const int left = _model.tile(id)->value.strength - 1;
  _model.setStrength(id, left);
  if (left <= 0) _model.remove(id);
  return {.target = DamageEvent::Target::Wall, .col = col, .row = row, .id = id, .strengthLeft = left,
          .isBroken = left <= 0};
}

DamageEvent BoardDamage::breakDivisible(int col, int row, const BoardModel::PlacedTile& tile,
                                        std::vector<PlacedValue>& pieces) {
  // The id is copied because the tile reference points into the model and can't be used after
  // remove().
  const int id = tile.value.id;
  if (tile.value.size > 1) {
    const int pieceSize = tile.value.size - 1;
    const bool alongX = tile.value.gridWidth > tile.value.gridHeight;
    // A tile wider than high splits along x, others along y. The second piece starts one piece
    // length after the first; a tile of size 1 leaves no pieces.
    const int offsetX = alongX ? _grid.getTileGridWidthFromSize(pieceSize, false) : 0;
    const int offsetY = alongX ? 0 : _grid.getTileGridHeightFromSize(pieceSize, false);
    const TileValue piece = TileValue::divisible(pieceSize, false, _grid);
    for (int k = 0; k < 2; ++k) pieces.push_back({tile.col + k * offsetX, tile.row + k * offsetY, piece});
  }
  _model.remove(id);
  return {.target = DamageEvent::Target::Divisible, .col = col, .row = row, .id = id, .isBroken = true};
}

}  // namespace pelloria
