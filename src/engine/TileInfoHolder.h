#pragma once

#include <string>

namespace pelloria {

class Tile;

// The undo record of one tile: enough to make it again as it was.
class TileInfoHolder {
 public:
  // Records every field of the tile, or, given none, only that the holder holds nothing.
  void setInfoByTile(const Tile* tile);

  bool doesTileExist() const { return _doesTileExist; }
  const std::string& type() const { return _type; }
  int myColor() const { return _myColor; }
  int col() const { return _col; }
  int row() const { return _row; }
  int size() const { return _size; }
  int generation() const { return _generation; }
  bool isMovable() const { return _isMovable; }
  bool isVertical() const { return _isVertical; }
  int numToxins() const { return _numToxins; }
  int numDestructibleWallLeft() const { return _numDestructibleWallLeft; }

 private:
  bool _doesTileExist = false;
  std::string _type;
  int _myColor = 0;
  int _col = 0;
  int _row = 0;
  int _size = 1;
  int _generation = 0;
  bool _isMovable = false;
  bool _isVertical = false;
  int _numToxins = 0;
  int _numDestructibleWallLeft = -1;
};

}  // namespace pelloria
