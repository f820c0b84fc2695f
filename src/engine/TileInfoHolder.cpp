/*
 * Copies a tile's state into plain fields, so the record can be read without the tile.
 */
#include "engine/TileInfoHolder.h"

#include "engine/objects/DestructibleTile.h"

namespace pelloria {

void TileInfoHolder::setInfoByTile(const Tile* tile) {
  _doesTileExist = tile != nullptr;
  // The other fields keep their earlier values here, so doesTileExist must be checked first.
  if (!tile) return;
  _type = tile->getType();
  _myColor = tile->myColor();
  _col = tile->col();
  _row = tile->row();
  _size = tile->size();
  _generation = tile->generation();
  _isMovable = tile->isMovable();
  _isVertical = tile->isVertical();
  _numToxins = tile->numToxins();
  if (const auto* wall = dynamic_cast<const DestructibleTile*>(tile)) _numDestructibleWallLeft = wall->numDestructibleWallLeft();
}

}  // namespace pelloria
