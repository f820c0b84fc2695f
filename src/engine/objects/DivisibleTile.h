#pragma once

#include <memory>
#include <utility>

#include "engine/objects/Tile.h"

namespace pelloria {

// A movable sand tile that the board breaks in two when a tile beside it clears. It never
// grows in.
class DivisibleTile : public Tile {
 public:
  static std::shared_ptr<DivisibleTile> create(Services services) {
    return std::shared_ptr<DivisibleTile>(new DivisibleTile(std::move(services)));
  }

  void initializeAsDivisibleTile(int col, int row, int size, bool isVertical);

 protected:
  explicit DivisibleTile(Services services) : Tile(std::move(services)) { _value.kind = TileValue::Kind::Divisible; }
};

}  // namespace pelloria
