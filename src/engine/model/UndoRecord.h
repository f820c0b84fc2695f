#pragma once

#include <vector>

#include "engine/model/TileValue.h"

namespace pelloria {

class BoardModel;

// The board as it stood before the last move, enough to build it again: every tile with its
// top-left cell in the board's order, every glass with its strength, and the refills' toxin
// share. Taking a record keeps the storage of the last one, so a move allocates nothing once
// the board has been recorded at its largest.
class UndoRecord {
 public:
  struct PlacedTile {
    int col = 0;
    int row = 0;
    TileValue value;
  };
  struct PlacedGlass {
    int col = 0;
    int row = 0;
    int strength = 0;
  };

  // Forgets the last record, keeping its storage.
  void clear();
  // Records the model's tiles in its order, its glass column by column, and the toxin share.
  void take(const BoardModel& model, int toxinsRemaining, int toxinsPerNewTile);
  // Builds the recorded board in the model: the tiles there go, the recorded ones come back in
  // their order under new ids, and every cell has the recorded glass.
  void restore(BoardModel& model) const;

  const std::vector<PlacedTile>& tiles() const { return _tiles; }
  const std::vector<PlacedGlass>& glass() const { return _glass; }
  int toxinsRemaining() const { return _toxinsRemaining; }
  int toxinsPerNewTile() const { return _toxinsPerNewTile; }

 private:
  std::vector<PlacedTile> _tiles;
  std::vector<PlacedGlass> _glass;
  int _toxinsRemaining = 0;
  int _toxinsPerNewTile = 0;
};

}  // namespace pelloria
