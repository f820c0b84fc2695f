#include "data/LevelValidator.h"

#include <map>
#include <utility>
#include <vector>

#include "data/LevelDescription.h"

namespace pelloria {
namespace {

using Cell = std::pair<int, int>;  // column, row
using Cells = std::vector<Cell>;

std::string at(int col, int row) { return "column " + std::to_string(col) + ", row " + std::to_string(row); }

std::string outside(const std::string& name, int value, int low, int high) {
  if (value >= low && value <= high) return {};
  return name + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high);
}

// A tile's width and height in cells, from the shape tables that the match size multiplies.
Cell footprint(int size, bool isVertical, int matchSize) {
  const int widths[] = {0, 1, matchSize, matchSize, matchSize * matchSize};
  const int heights[] = {0, 1, 1, matchSize, matchSize};
  return isVertical ? Cell{heights[size], widths[size]} : Cell{widths[size], heights[size]};
}

Cells rectangle(int col, int row, Cell size) {
  Cells cells;
  for (int c = col; c < col + size.first; ++c)
    for (int r = row; r < row + size.second; ++r) cells.emplace_back(c, r);
  return cells;
}

// "" when every cell is on the board, else what is wrong with the first one that is not.
std::string offBoard(const LevelGrid& layout, const Cells& cells) {
  for (auto [col, row] : cells) {
    if (!layout.contains(col, row)) return "reaches outside the grid at " + at(col, row);
    if (layout.at(col, row) == '#') return "covers the unplayable cell at " + at(col, row);
  }
  return {};
}

// Which cells the tiles placed so far cover. Placing a tile removes every tile in its cells,
// as the board does, which can free cells that the layout pass then reads.
class Occupancy {
 public:
  bool isCovered(Cell cell) const { return _owner.contains(cell); }

  void place(const Cells& cells) {
    for (Cell cell : cells) {
      auto found = _owner.find(cell);
      if (found == _owner.end()) continue;
      for (Cell freed : _tiles[found->second]) _owner.erase(freed);
    }
    for (Cell cell : cells) _owner[cell] = static_cast<int>(_tiles.size());
    _tiles.push_back(cells);
  }

 private:
  std::map<Cell, int> _owner;
  std::vector<Cells> _tiles;
};

std::string checkSizes(const LevelDescription& level) {
  const int tutorial = level.fueLevelID;
  if (tutorial != LevelDescription::NO_TUTORIAL && (tutorial < 1 || tutorial > LevelValidator::MAX_TUTORIAL_ID))
    return "FUELevelID " + std::to_string(level.fueLevelID) + " is neither -1 nor a tutorial id from 1 to 6";
  for (const std::string& fault :
       {outside("_nTileColors", level.tileColors, 0, LevelValidator::MAX_TILE_COLOR),
        outside("_nMaxTileSize", level.maxTileSize, 1, LevelValidator::MAX_TILE_SIZE),
        outside("_nMatchSize", level.matchSize, LevelValidator::MIN_MATCH_SIZE, LevelValidator::MAX_MATCH_SIZE)})
    if (!fault.empty()) return fault;
  return {};
}

std::string checkGrids(const LevelDescription& level) {
  if (!level.layout) return "there is no _gLayout";
  const LevelGrid& layout = *level.layout;
  if (layout.cols() == 0) return "_gLayout has no columns";
  const std::string cell = " that cells of at least " + std::to_string(LevelValidator::MIN_CELL) + " units fit";
  if (layout.cols() > LevelValidator::MAX_COLUMNS)
    return "_gLayout has " + std::to_string(layout.cols()) + " columns, more than the " +
           std::to_string(LevelValidator::MAX_COLUMNS) + cell;
  if (layout.rows() > LevelValidator::MAX_ROWS)
    return "_gLayout has more than the " + std::to_string(LevelValidator::MAX_ROWS) + " rows" + cell;
  if (level.glassSpaces && level.glassSpaces->rows() < layout.rows())
    return "_gGlassSpaces has " + std::to_string(level.glassSpaces->rows()) + " lines for the layout's " +
           std::to_string(layout.rows()) + " rows";
  return {};
}

bool isFixed(const LevelDescription::SpecificTile& tile) {
  return tile.col != LevelDescription::RANDOM && tile.row != LevelDescription::RANDOM;
}

Cells cellsOf(const LevelDescription& level, const LevelDescription::SpecificTile& tile) {
  return rectangle(tile.col, tile.row, footprint(tile.size, tile.isVertical, level.matchSize));
}

std::string checkSpecificTile(const LevelDescription& level, const LevelDescription::SpecificTile& tile) {
  if (tile.color < LevelDescription::RANDOM || tile.color > LevelValidator::MAX_TILE_COLOR)
    return "color " + std::to_string(tile.color) + " is outside -1 to 3";
  std::string fault = outside("size", tile.size, 1, LevelValidator::MAX_TILE_SIZE);
  if (!fault.empty() || !isFixed(tile)) return fault;
  // The corner first: counting out the cells from a corner far outside the grid would overflow.
  fault = offBoard(*level.layout, {{tile.col, tile.row}});
  return fault.empty() ? offBoard(*level.layout, cellsOf(level, tile)) : fault;
}

std::string checkSpecificTiles(const LevelDescription& level, Occupancy& occupancy) {
  for (std::size_t i = 0; i < level.specificTiles.size(); ++i) {
    const LevelDescription::SpecificTile& tile = level.specificTiles[i];
    std::string fault = checkSpecificTile(level, tile);
    if (!fault.empty()) return "specific tile " + std::to_string(i + 1) + ": " + fault;
    // A tile at a random place only ever lands on free cells, so leaving it out of the
    // occupancy can only make the layout check stricter.
    if (isFixed(tile)) occupancy.place(cellsOf(level, tile));
  }
  return {};
}

// "=" and "|" take their kind from the next cell, right or below, and cover the match size's
// worth of cells in that direction. A "|" over a shorter line reads its missing cell as an
// ordinary tile; an "=" needs a character of its own line.
std::string checkTwoCellTile(const LevelGrid& layout, int col, int row, int matchSize, Cells& cells) {
  const bool flat = layout.at(col, row) == '=';
  const std::string name = flat ? "'='" : "'|'";
  if (flat ? !layout.hasCharacter(col + 1, row) : !layout.contains(col, row + 1))
    return name + " at " + at(col, row) + (flat ? " has no cell to its right" : " has no cell below it");
  cells = rectangle(col, row, flat ? Cell{matchSize, 1} : Cell{1, matchSize});
  std::string fault = offBoard(layout, cells);
  return fault.empty() ? fault : name + " at " + at(col, row) + " " + fault;
}

// Walks the cells in the builder's order, columns left to right, each from the top.
std::string checkLayoutTiles(const LevelDescription& level, Occupancy& occupancy) {
  const LevelGrid& layout = *level.layout;
  for (int col = 0; col < layout.cols(); ++col) {
    for (int row = 0; row < layout.rows(); ++row) {
      const char c = layout.at(col, row);
      if (c == '#' || c == ',' || occupancy.isCovered({col, row})) continue;
      Cells cells = {{col, row}};
      if (c == '=' || c == '|') {
        std::string fault = checkTwoCellTile(layout, col, row, level.matchSize, cells);
        if (!fault.empty()) return fault;
      }
      occupancy.place(cells);
    }
  }
  return {};
}

}  // namespace

std::string LevelValidator::refusal(const LevelDescription& level) {
  for (auto check : {checkSizes, checkGrids}) {
    std::string fault = check(level);
    if (!fault.empty()) return fault;
  }
  Occupancy occupancy;
  std::string fault = checkSpecificTiles(level, occupancy);
  return fault.empty() ? checkLayoutTiles(level, occupancy) : fault;
}

}  // namespace pelloria
