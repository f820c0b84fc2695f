#pragma once

#include <vector>

#include "engine/model/BoardEvents.h"
#include "engine/model/BoardModel.h"

namespace pelloria {

class GridGeometry;

// The matched tiles waiting to clear, the tiles waiting to come in their place, and the clear:
// each matched tile, in the order it was queued, deals its hits (none while a level is built)
// and leaves; then the made tiles come in the order they were made, then the pieces of the
// divisible tiles that broke.
class BoardClearing {
 public:
  // The merge's tiles wait to clear and the tile it makes, unless it is a Mama match, to come.
  void queue(const MergeEvent& merge, const GridGeometry& grid);
  // In the order queued.
  const std::vector<int>& tilesToClear() const { return _toClear; }
  void forget();
  // Writes the clear into the model and appends what it did to `events`; nothing waits after it.
  void clear(BoardModel& model, const GridGeometry& grid, bool withDamage, std::vector<ClearEvent>& events);

 private:
  void addAll(BoardModel& model, std::vector<ClearEvent>& events);

  std::vector<int> _toClear;
  std::vector<PlacedValue> _toAdd;  // the made tiles, then, during a clear, the pieces
  std::size_t _numMade = 0;
  std::vector<DamageEvent> _hits;
};

}  // namespace pelloria
