/*
 * Joins matching, clearing and refilling into one cascade on the board's clock. The caller runs
 * check(), then schedule() if tiles were queued, and later clear() before fill(), so that the
 * refill finds the emptied cells.
 */
#include "engine/model/BoardCascade.h"

#include <algorithm>

#include "engine/model/BoardClock.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {

std::vector<MergeEvent> BoardCascade::check(std::optional<BoardMatcher::Held> held) {
  auto merges = BoardMatcher(_model, _grid).findMerges(held);
  _mergesThisMove += static_cast<int>(merges.size());
  for (const auto& merge : merges) {
    _clearing.queue(merge, _grid);
    if (merge.isMamaMatch) _refill.shareToxins(merge.made.numToxins);  // the next refill deals them
  }
  // This is worked out while the queued tiles are still in the model, and kept for fill(), which
  // runs after they are gone.
  _isAfterMamaMatch = std::any_of(tilesToClear().begin(), tilesToClear().end(), [this](int id) {
    const BoardModel::PlacedTile* tile = _model.tile(id);
    return tile && tile->value.size >= _grid.maxTileSize();
  });
  return merges;
}

void BoardCascade::schedule() {
  // The clock holds the check countdown while a clear is pending, so the next check comes at least
  // 0.2 + 0.6 = 0.8 s later.
  _clock.checkNoSoonerThan(MIN_TIME_BETWEEN_CHECKS);
  _clock.clearNoSoonerThan(TIME_BETWEEN_CLEARS);
}

void BoardCascade::fill(bool isPostGame, const BoardRefill::ColorAt& colorAt, const BoardRefill::Added& added) {
  const BoardRefill::Pace pace{_isAfterMamaMatch, isPostGame, MIN_TIME_BETWEEN_CHECKS};
  _refill.fill(_model, _grid, _clock, pace, colorAt, added);
}

}  // namespace pelloria
