/*
 * Walks the grid once and puts a tile in each empty playable cell, working out its delay,
 * generation and toxins on the way. The toxin share is state that outlasts a fill, so what one
 * fill leaves over goes to the next.
 */
#include "engine/model/BoardRefill.h"

#include <algorithm>

#include "engine/model/BoardClock.h"
#include "engine/model/BoardModel.h"

namespace pelloria {

void BoardRefill::shareToxins(int total) {
  // Rounds up: a total of 20 gives (20 + 7) / 8 = 3, so six tiles take 3 and the seventh the last
  // 2.
  setToxinShare(total, (total + NUM_NEW_TILES_PER_TOXIN_SHARE - 1) / NUM_NEW_TILES_PER_TOXIN_SHARE);
}

void BoardRefill::setToxinShare(int remaining, int perNewTile) {
  _toxinsRemaining = remaining;
  _toxinsPerNewTile = perNewTile;
}

int BoardRefill::takeToxins() {
  const int toxins = std::min(_toxinsPerNewTile, _toxinsRemaining);
  _toxinsRemaining -= toxins;
  return toxins;
}

void BoardRefill::fill(BoardModel& model, const GridGeometry& grid, BoardClock& clock, const Pace& pace,
                       const ColorAt& colorAt, const Added& added) {
  int n = 1;
  for (int col = 0; col < model.cols(); ++col) {
    for (int row = 0; row < model.rows(); ++row) {
      if (!model.isPlayable(col, row) || model.tileAt(col, row) != BoardModel::NO_TILE) continue;
      const int color = colorAt(col, row);
      // Read before the put, because covering the cell sets its waiting generation back to -1.
      const int mark = model.cell(col, row)->nextGeneration;
      double extraDelay = pace.isAfterMamaMatch && mark > 0 ? MAMA_MATCH_DELAY : 0;
      // Replaces the Mama delay and does not add to it; the stagger by n still applies.
      if (pace.isPostGame) extraDelay = POST_GAME_DELAY;
      TileAddedEvent event{.source = TileAddedEvent::Source::Refill, .col = col, .row = row,
                           .delay = n++ * DELAY_PER_TILE + extraDelay};
      clock.checkNoSoonerThan(pace.growTime + event.delay);
      event.value = TileValue::make(TileValue::Kind::Regular, color, 1, false, mark, true, takeToxins(), grid);
      event.id = model.put(col, row, event.value, event.replaced);
      event.value.id = event.id;
      added(event);
    }
  }
}

}  // namespace pelloria
