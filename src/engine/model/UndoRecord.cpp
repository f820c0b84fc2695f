#include "engine/model/UndoRecord.h"

namespace pelloria {

void UndoRecord::clear() {
  _tiles.clear();
  _glass.clear();
  _toxinsRemaining = 0;
  _toxinsPerNewTile = 0;
}

void UndoRecord::setToxinShare(int remaining, int perNewTile) {
  _toxinsRemaining = remaining;
  _toxinsPerNewTile = perNewTile;
}

}  // namespace pelloria
