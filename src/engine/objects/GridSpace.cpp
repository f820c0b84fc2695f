/*
 * Stores a cell's tile, and forgets the waiting generation once a tile arrives.
 */
#include "engine/objects/GridSpace.h"

namespace pelloria {

void GridSpace::setMyTile(std::shared_ptr<Tile> tile) {
  if (tile) _generationToMakeNextTile = -1;
  _myTile = std::move(tile);
}

void GridSpace::destroy() {
  _myTile = nullptr;
  _myGlassSpace = nullptr;
}

}  // namespace pelloria
