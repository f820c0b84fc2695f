#pragma once

#include <cstddef>
#include <vector>

#include "engine/model/TileValue.h"

namespace pelloria {

// The board's cells and the tiles on them, as plain values: the one account of what lies where,
// which the rules read and write and the board on screen follows by tile id.
//
// Tiles keep the order of their addition. Covering is separate from placing so a drag step can
// lay a tile over cells that a displaced tile still names until it moves on: a cell names the
// last tile that covered it, and uncovering a tile empties only the cells that still name it.
class BoardModel {
 public:
  static constexpr int NO_TILE = 0;

  struct Cell {
    bool isPlayable = true;
    int tile = NO_TILE;       // the id of the tile covering it
    int nextGeneration = -1;  // handed to the next tile made here; -1 none
    int glass = 0;            // the glass strength left, 0 for none
  };
  struct PlacedTile {
    int col = 0;
    int row = 0;
    TileValue value;  // value.id names the tile
    bool isQueuedToClear = false;  // matched, until it clears (or a preview ends)
    bool isUsedInMerge = false;    // under the footprint of a tile a merge makes
  };

  // Cells all playable and empty; the tiles stay listed, uncovered.
  void reset(int cols, int rows);
  // No cells and no tiles. Ids keep counting.
  void clear();
  int cols() const { return _cols; }
  int rows() const { return _rows; }
  // Null outside the grid. In line, with the other reads below: the rules and the tools' players
  // read cells and tiles many times a step.
  const Cell* cell(int col, int row) const {
    if (col < 0 || col >= _cols || row < 0 || row >= _rows) return nullptr;
    return &_cells[static_cast<std::size_t>(col) * _rows + row];
  }
  bool isPlayable(int col, int row) const {
    const Cell* here = cell(col, row);
    return here && here->isPlayable;
  }
  void setPlayable(int col, int row, bool value);
  // NO_TILE outside the grid or on an uncovered cell.
  int tileAt(int col, int row) const {
    const Cell* here = cell(col, row);
    return here ? here->tile : NO_TILE;
  }
  void setNextGeneration(int col, int row, int generation);
  void setGlass(int col, int row, int strength);

  const std::vector<PlacedTile>& tiles() const { return _tiles; }
  // Null for an id that is not on the board.
  const PlacedTile* tile(int id) const {
    if (id <= NO_TILE || id >= static_cast<int>(_indexOfId.size())) return nullptr;
    const int index = _indexOfId[id];
    return index < 0 ? nullptr : &_tiles[index];
  }
  // Whether every cell the value covers from (col, row) is playable.
  bool fits(int col, int row, const TileValue& value) const;
  // Appends the tile, uncovered, under a new id, which it returns.
  int add(int col, int row, TileValue value);
  // Adds the tile and covers its cells, removing the tiles that lay on them, whose ids are appended
  // to `replaced` in the order met. NO_TILE, and nothing changes, when it does not fit.
  int put(int col, int row, const TileValue& value, std::vector<int>& replaced);
  // Uncovers the tile and forgets it.
  void remove(int id);
  // Moves the tile's top-left cell; its cells are not touched.
  void place(int id, int col, int row);
  // The tile names its cells, which forget their waiting generation.
  void cover(int id);
  void uncover(int id);
  // Every cell empty, then every tile covers its cells in the tiles' order.
  void coverAll();
  void setStrength(int id, int strength);
  void setQueuedToClear(int id, bool value);
  void setUsedInMerge(int id);
  void unqueueAll();

 private:
  Cell* mutableCell(int col, int row);
  PlacedTile* find(int id);
  void cover(const PlacedTile& tile);
  template <typename Visit>
  void forEachCell(const PlacedTile& tile, Visit visit);

  int _cols = 0;
  int _rows = 0;
  std::vector<Cell> _cells;  // column by column
  std::vector<PlacedTile> _tiles;
  std::vector<int> _indexOfId;  // the place of each id in _tiles, -1 once it has gone
  int _lastId = NO_TILE;
};

}  // namespace pelloria
