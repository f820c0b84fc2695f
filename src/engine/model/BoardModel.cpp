/*
 * Keeps two linked records: cells, which name tiles by id, and a list of tiles, which hold their
 * own position. An index leads from an id to its place in the list, so whatever adds or erases a
 * tile must mend the index in the same call. Covering writes a tile's id into its cells and
 * placing changes only the tile, so the two records can differ until coverAll rebuilds the cells
 * from the list. Writes aimed outside the grid or at an id that has gone do nothing.
 */
#include "engine/model/BoardModel.h"

#include <algorithm>

namespace pelloria {

void BoardModel::reset(int cols, int rows) {
  _cols = std::max(0, cols);
  _rows = std::max(0, rows);
  _cells.assign(static_cast<std::size_t>(_cols) * _rows, Cell{});
}

void BoardModel::clear() {
  // The index is filled with -1 at its old length, since ids go on from _lastId: an id from before
  // the clear finds no tile instead of a new one.
  reset(0, 0);
  _tiles.clear();
  _indexOfId.assign(_indexOfId.size(), -1);
}

BoardModel::Cell* BoardModel::mutableCell(int col, int row) { return const_cast<Cell*>(cell(col, row)); }

void BoardModel::setPlayable(int col, int row, bool value) {
  if (Cell* here = mutableCell(col, row)) here->isPlayable = value;
}

void BoardModel::setNextGeneration(int col, int row, int generation) {
  if (Cell* here = mutableCell(col, row)) here->nextGeneration = generation;
}

void BoardModel::setGlass(int col, int row, int strength) {
  if (Cell* here = mutableCell(col, row)) here->glass = std::max(0, strength);
}

BoardModel::PlacedTile* BoardModel::find(int id) { return const_cast<PlacedTile*>(tile(id)); }

bool BoardModel::fits(int col, int row, const TileValue& value) const {
  // Without this an empty footprint would pass, as the loops below would have no cell to refuse.
  if (value.gridWidth <= 0 || value.gridHeight <= 0) return false;
  for (int x = 0; x < value.gridWidth; ++x)
    for (int y = 0; y < value.gridHeight; ++y)
      if (!isPlayable(col + x, row + y)) return false;
  return true;
}

int BoardModel::add(int col, int row, TileValue value) {
  value.id = ++_lastId;
  // Ids start at 1, so the first tile makes the index two long and slot 0, the place of NO_TILE,
  // stays -1.
  _indexOfId.resize(value.id + 1, -1);
  _indexOfId[value.id] = static_cast<int>(_tiles.size());
  _tiles.push_back({col, row, value});
  return value.id;
}

int BoardModel::put(int col, int row, const TileValue& value, std::vector<int>& replaced) {
  if (!fits(col, row, value)) return NO_TILE;
  // The new tile is listed but not yet covering, so tileAt below still names the old ones.
  // Removing one empties all the cells that name it, so a tile two cells wide is reported once.
  const int id = add(col, row, value);
  for (int x = 0; x < value.gridWidth; ++x) {
    for (int y = 0; y < value.gridHeight; ++y) {
      const int other = tileAt(col + x, row + y);
      if (other == NO_TILE) continue;
      replaced.push_back(other);
      remove(other);
    }
  }
  cover(id);
  return id;
}

void BoardModel::remove(int id) {
  const PlacedTile* placed = tile(id);
  if (!placed) return;
  // Must come before the erase, while the index still leads to the tile and its footprint.
  uncover(id);
  const auto index = static_cast<std::size_t>(_indexOfId[id]);
  _tiles.erase(_tiles.begin() + static_cast<std::ptrdiff_t>(index));
  _indexOfId[id] = -1;
  // Later tiles have moved down one place: erasing place 1 of 4 turns places 2 and 3 into 1 and 2.
  for (std::size_t k = index; k < _tiles.size(); ++k) --_indexOfId[_tiles[k].value.id];
}

void BoardModel::place(int id, int col, int row) {
  if (PlacedTile* placed = find(id)) {
    placed->col = col;
    placed->row = row;
  }
}

template <typename Visit>
void BoardModel::forEachCell(const PlacedTile& tile, Visit visit) {
  for (int x = 0; x < tile.value.gridWidth; ++x)
    for (int y = 0; y < tile.value.gridHeight; ++y)
      if (Cell* here = mutableCell(tile.col + x, tile.row + y)) visit(*here);
}

void BoardModel::cover(int id) {
  if (const PlacedTile* placed = find(id)) cover(*placed);
}

void BoardModel::cover(const PlacedTile& tile) {
  forEachCell(tile, [id = tile.value.id](Cell& here) {
    here.tile = id;
    here.nextGeneration = -1;
  });
}

void BoardModel::uncover(int id) {
  if (const PlacedTile* placed = find(id))
    forEachCell(*placed, [id](Cell& here) {
      // If tile 7 has since covered a cell of tile 5, uncovering 5 leaves that cell to 7.
      if (here.tile == id) here.tile = NO_TILE;
    });
}

void BoardModel::coverAll() {
  for (Cell& each : _cells) each.tile = NO_TILE;
  for (const PlacedTile& placed : _tiles) cover(placed);
}

void BoardModel::setStrength(int id, int strength) {
  if (PlacedTile* placed = find(id)) placed->value.strength = strength;
}

void BoardModel::setQueuedToClear(int id, bool value) {
  if (PlacedTile* placed = find(id)) placed->isQueuedToClear = value;
}

void BoardModel::setUsedInMerge(int id) {
  if (PlacedTile* placed = find(id)) placed->isUsedInMerge = true;
}

void BoardModel::unqueueAll() {
  for (PlacedTile& placed : _tiles) placed.isQueuedToClear = false;
}

}  // namespace pelloria
