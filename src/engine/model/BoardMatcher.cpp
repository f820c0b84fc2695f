/*
 * Finds equal tiles that lie side by side or one above the other and works out the tile they make.
 * A check first tries the pair the held tile has just traded into, then scans the columns, then
 * the rows. Each tile found is marked as queued in the model, and the later steps pass over marked
 * tiles, so no tile joins two pairs. `_isReal` picks the outcome: a real check builds merges and
 * leaves the marks for the clear, while a preview lists the pairs and takes the marks off again.
 */
#include "engine/model/BoardMatcher.h"

#include "constants/Colors.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {

// One line of equal tiles as a scan walks it.
struct BoardMatcher::Run {
  // Null when the run began on a cell without a usable tile; nothing can extend such a run.
  const Placed* first = nullptr;
  std::vector<const Placed*> tiles;
  // Counts tiles, not cells: a tile two cells long along the line adds one.
  int length = 1;
};

// What the tiles of a pair hand on to the tile they make.
struct BoardMatcher::Merge {
  int generation = 0;
  // One locked tile is enough to lock the sum.
  bool isMovable = true;
  // Kept beside the number of toxic tiles because `merge` subtracts that number: tiles with 3 and
  // 1 toxins make 4 - 2 = 2, tiles with 3 and 0 make 3 - 1 = 2.
  int toxinSum = 0;
  int numWithToxins = 0;

  void add(const TileValue& tile) {
    generation += tile.generation;
    toxinSum += tile.numToxins;
    if (tile.numToxins > 0) ++numWithToxins;
    if (!tile.isMovable) isMovable = false;
  }
};

std::vector<MergeEvent> BoardMatcher::findMerges(std::optional<Held> held) {
  _isReal = true;
  check(held);
  return std::move(_merges);
}

std::vector<PairShownEvent> BoardMatcher::findPairs(std::optional<Held> held) {
  _isReal = false;
  check(held);
  // The marks only kept a tile from being shown in two pairs; left in place, they would hide these
  // tiles from the next check.
  _model.unqueueAll();
  return std::move(_pairs);
}

void BoardMatcher::check(std::optional<Held> held) {
  _merges.clear();
  _pairs.clear();
  // The order decides who gets a contested tile. Of three equal single cells in an L, the upright
  // pair wins, as columns go before rows, unless the held tile's trade has already claimed one.
  if (held) checkSwapPair(*held);
  scanLines(true);
  scanLines(false);
}

void BoardMatcher::checkSwapPair(const Held& held) {
  const Placed* mover = _model.tile(held.id);
  if (!mover || mover->value.color == Colors::SAND) return;
  // The partner is whatever now lies on the cell the held tile left.
  const Placed* other = placedAt(held.colBeforeSwap, held.rowBeforeSwap);
  if (!other || other == mover || other->value.color != mover->value.color || other->value.size != mover->value.size ||
      mover->isQueuedToClear || other->isQueuedToClear)
    return;
  const TileValue& value = mover->value;
  // A square passes both tests and can pair either way; a wide tile pairs only one above the
  // other, a tall one only side by side.
  const bool isTall = value.gridHeight >= value.gridWidth;
  const bool isWide = value.gridWidth >= value.gridHeight;
  const bool sideBySide = mover->row == other->row && isTall && mover->col != other->col;
  const bool stacked = !sideBySide && mover->col == other->col && isWide && mover->row != other->row;
  if (!sideBySide && !stacked) return;
  // The left or upper tile gives the merge its cell, whichever of the two was dragged.
  const bool moverFirst = sideBySide ? mover->col < other->col : mover->row < other->row;
  const Placed& first = moverFirst ? *mover : *other;
  if (!_isReal) {
    _model.setQueuedToClear(mover->value.id, true);
    _model.setQueuedToClear(other->value.id, true);
    _pairs.push_back({first.value.id, stacked});
    return;
  }
  const double d = _grid.tileDiameter();
  const double mergeX = (mover->col + other->col) * d / 2 + (other->value.gridWidth + value.gridWidth);
  const double mergeY = (mover->row + other->row) * d / 2 + (other->value.gridHeight + value.gridHeight);
  MergeEvent event;
  event.col = first.col;
  event.row = first.row;
  event.isStacked = stacked;
  event.made.color = value.color;
  event.made.size = value.size + 1;
  // Two stacked squares make an upright tile; two stacked wide tiles do not.
  event.made.isVertical = stacked && value.gridWidth == value.gridHeight;
  Merge sums;
  for (const Placed* tile : {mover, other}) {
    sums.add(tile->value);
    queue(event, *tile, mergeX, mergeY);
  }
  // A traded pair makes a movable tile even when one of its parts was locked; a run found by the
  // scans keeps the lock.
  sums.isMovable = true;
  merge(std::move(event), sums);
}

void BoardMatcher::scanLines(bool isColumnScan) {
  const int lines = isColumnScan ? _grid.cols() : _grid.rows();
  const int length = isColumnScan ? _grid.rows() : _grid.cols();
  for (int line = 0; line < lines; ++line) {
    Run run;
    // Goes one step past the last cell, so that a run reaching the edge is closed too: a column of
    // 6 rows is walked from 0 to 6.
    for (int along = 0; along <= length; ++along) {
      const int col = isColumnScan ? line : along;
      const int row = isColumnScan ? along : line;
      const bool inside = along < length && _model.cell(col, row);
      scanCell(run, inside && _model.isPlayable(col, row) ? placedAt(col, row) : nullptr, inside, isColumnScan, col,
               row);
    }
  }
}

void BoardMatcher::scanCell(Run& run, const Placed* tile, bool inside, bool isColumnScan, int col, int row) {
  const int matchSize = _grid.matchSize();
  // A full run takes no more tiles. With a match size of 2, four equal tiles in a line give two
  // pairs, and of three the last is left over.
  const bool isShort = run.length < matchSize;
  // A tile covering several cells of the line counts once in the run.
  if (inside && isShort && tile && !run.tiles.empty() && tile == run.tiles.back()) return;
  const Placed* first = run.first;
  // Besides colour and size, the tiles must start on the same line and meet along their long
  // sides: tiles that are not upright stack in a column, upright ones stand side by side in a row,
  // and squares do both.
  const bool extends =
      inside && isShort && tile && first && first->value.color != Colors::SAND && tile != first &&
      (isColumnScan ? tile->col == first->col : tile->row == first->row) && tile->value.size == first->value.size &&
      tile->value.color == first->value.color && !tile->isQueuedToClear && !first->isQueuedToClear &&
      (isColumnScan ? first->value.size == 1 || (!first->value.isVertical && !tile->value.isVertical)
                    : first->value.gridWidth == first->value.gridHeight ||
                          (first->value.isVertical && tile->value.isVertical));
  if (extends) {
    ++run.length;
    run.tiles.push_back(tile);
    return;
  }
  // Closed before the run is reset below, since `closeRun` reads its tiles.
  if (run.length == matchSize) closeRun(run, isColumnScan, col, row);
  if (!inside) return;
  run.first = tile;
  run.tiles.clear();
  if (tile) run.tiles.push_back(tile);
  run.length = 1;
}

// `col` and `row` are the cell that closed the run, one past its end.
void BoardMatcher::closeRun(const Run& run, bool isColumnScan, int col, int row) {
  const Placed& first = *run.first;
  if (!_isReal) {
    for (const Placed* tile : run.tiles) _model.setQueuedToClear(tile->value.id, true);
    _pairs.push_back({first.value.id, isColumnScan});
    return;
  }
  const double d = _grid.tileDiameter();
  const int size = first.value.size + 1;
  MergeEvent event;
  event.col = first.col;
  event.row = first.row;
  event.isStacked = isColumnScan;
  event.made.color = first.value.color;
  event.made.size = size;
  // Upright only if the made size is not square when laid flat.
  event.made.isVertical =
      isColumnScan && _grid.getTileGridWidthFromSize(size, false) != _grid.getTileGridHeightFromSize(size, false);
  // The midpoint between the tiles: single cells in rows 2 and 3 are closed at row 4, and 4 - 1 -
  // 0.5 = 2.5.
  const double middle = (isColumnScan ? row : col) - run.length / 2.0 - 0.5;
  Merge sums;
  for (const Placed* tile : run.tiles) {
    sums.add(tile->value);
    if (isColumnScan) queue(event, *tile, tile->col * d, middle * d);
    else queue(event, *tile, middle * d, tile->row * d);
  }
  merge(std::move(event), sums);
}

void BoardMatcher::queue(MergeEvent& merge, const Placed& tile, double mergeX, double mergeY) {
  _model.setQueuedToClear(tile.value.id, true);
  merge.parts.push_back({tile.value.id, mergeX, mergeY});
}

void BoardMatcher::merge(MergeEvent event, const Merge& sums) {
  TileValue& made = event.made;
  // The top-left is the first cell along the result whose tile is not yet merged and whose far
  // cell holds a queued tile; for every pair the scans find that is the given cell.
  const int length = made.isVertical ? _grid.getTileGridHeightFromSize(made.size, true)
                                     : _grid.getTileGridWidthFromSize(made.size, false);
  // For a result 2 cells long starting at column 3, the far cell is column 4. If no cell fits
  // before the board ends, the given one stays.
  for (int c = event.col, r = event.row; _model.cell(c, r); made.isVertical ? ++r : ++c) {
    const Placed* here = placedAt(c, r);
    const Placed* far = made.isVertical ? placedAt(c, r + length - 1) : placedAt(c + length - 1, r);
    if (here && !here->isUsedInMerge && far && far->isQueuedToClear) {
      event.col = c;
      event.row = r;
      break;
    }
  }
  made.generation = sums.generation;
  made.isMovable = sums.isMovable;
  made.numToxins = sums.toxinSum - sums.numWithToxins;  // each toxic tile loses one in the merge
  made.gridWidth = _grid.getTileGridWidthFromSize(made.size, made.isVertical);
  made.gridHeight = _grid.getTileGridHeightFromSize(made.size, made.isVertical);
  event.isMamaMatch = made.size > _grid.maxTileSize();
  if (event.isMamaMatch) {
    // No tile is made, so the summed generation is left on each cell whose tile is queued at this
    // moment.
    for (int col = 0; col < _model.cols(); ++col)
      for (int row = 0; row < _model.rows(); ++row)
        if (const Placed* tile = placedAt(col, row); tile && tile->isQueuedToClear)
          _model.setNextGeneration(col, row, sums.generation);
  } else {
    // The tiles under the result are marked so that a later merge of this check does not choose
    // one of them as its top-left.
    for (int x = 0; x < made.gridWidth; ++x)
      for (int y = 0; y < made.gridHeight; ++y)
        if (const Placed* tile = placedAt(event.col + x, event.row + y)) _model.setUsedInMerge(tile->value.id);
  }
  _merges.push_back(std::move(event));
}

}  // namespace pelloria
