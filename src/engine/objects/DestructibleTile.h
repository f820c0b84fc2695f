#pragma once

#include <memory>
#include <utility>

#include "engine/objects/Tile.h"

namespace pelloria {

// A wall: a locked sand tile of strength 1 to 6 that covers exactly its cells, with no face,
// no toxins and no grow-in. It never shakes, dances or sleeps. At strength 0 it keeps its last
// picture until the board removes it.
class DestructibleTile : public Tile {
 public:
  static constexpr int MAX_STRENGTH = 6;

  static std::shared_ptr<DestructibleTile> create(Services services) {
    return std::shared_ptr<DestructibleTile>(new DestructibleTile(std::move(services)));
  }

  void initializeAsDestructibleTile(int col, int row, int size, bool isVertical, int strength);
  // The strength left.
  int takeOneDamage();
  int numDestructibleWallLeft() const { return _value.strength; }

  void shakeMeFromPreventingTileDraggingMove(int, int) override {}

 protected:
  explicit DestructibleTile(Services services) : Tile(std::move(services)) { _value.kind = TileValue::Kind::Wall; }

 private:
  // A strength outside 1 to 6 draws nothing.
  void drawBody();
};

}  // namespace pelloria
