#pragma once

namespace pelloria {

// Why the board refused one step of a drag; the speech bubble picks its line from it.
class MoveFailTypes {
 public:
  static constexpr const char* TOO_SMALL = "tooSmall";
  static constexpr const char* TOO_MANY_TILES = "tooManyTiles";
  static constexpr const char* NOT_IN_BOARD = "notInBoard";
  static constexpr const char* IMMOVABLE_TILE = "immovableTile";
  static constexpr const char* DESTRUCTIBLE_TILE = "destructibleTile";  // walls refuse as IMMOVABLE_TILE
};

}  // namespace pelloria
