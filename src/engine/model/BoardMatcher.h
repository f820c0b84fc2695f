#pragma once

#include <optional>
#include <vector>

#include "engine/model/BoardEvents.h"
#include "engine/model/BoardModel.h"

namespace pelloria {

class GridGeometry;

// Finds the pairs a board holds: first the held tile with the tile now standing in its cell
// before the last step, then each column top to bottom, then each row left to right. A run is
// match-size equal tiles in a line; a tile covering several cells of the line counts once.
// The tiles found are queued to clear in the model, so no tile joins two pairs.
class BoardMatcher {
 public:
  struct Held {
    int id = 0;
    int colBeforeSwap = 0;
    int rowBeforeSwap = 0;
  };

  BoardMatcher(BoardModel& model, const GridGeometry& grid) : _model(model), _grid(grid) {}

  // A real check: each pair becomes a merge. A merge marks the tiles under the tile it makes as
  // used; a Mama match hands its summed generation to every cell whose tile is queued.
  std::vector<MergeEvent> findMerges(std::optional<Held> held);
  // A preview: the pairs only; nothing stays queued afterwards.
  std::vector<PairShownEvent> findPairs(std::optional<Held> held);

 private:
  using Placed = BoardModel::PlacedTile;
  struct Run;
  struct Merge;

  void check(std::optional<Held> held);
  void checkSwapPair(const Held& held);
  void scanLines(bool isColumnScan);
  void scanCell(Run& run, const Placed* tile, bool inside, bool isColumnScan, int col, int row);
  void closeRun(const Run& run, bool isColumnScan, int col, int row);
  void queue(MergeEvent& merge, const Placed& tile, double mergeX, double mergeY);
  void merge(MergeEvent event, const Merge& sums);
  const Placed* placedAt(int col, int row) const { return _model.tile(_model.tileAt(col, row)); }

  BoardModel& _model;
  const GridGeometry& _grid;
  bool _isReal = false;
  std::vector<MergeEvent> _merges;
  std::vector<PairShownEvent> _pairs;
};

}  // namespace pelloria
