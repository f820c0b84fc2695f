#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/GridCell.h"

namespace pelloria {

// One scripted drag of a tutorial level: the tile to drag, its partner, the path of steps the
// drag must follow and when it is drawn, where the merged tile must appear and, for the named
// moves, the header that announces them. It never changes once made.
class FUESweetMove {
 public:
  using Cell = GridCell;

  FUESweetMove(bool doShowOpeningHeader, int index, std::string name, Cell tileLoc, std::optional<Cell> otherTileLoc,
               std::optional<std::vector<Cell>> path, bool doShowPathWhenDraggingTile,
               bool doShowPathWhenNotDraggingTile, std::optional<Cell> futureTileLoc,
               std::optional<Cell> futureTileGridSize)
      : _doShowOpeningHeader(doShowOpeningHeader),
        _index(index),
        _name(std::move(name)),
        _tileLoc(tileLoc),
        _otherTileLoc(otherTileLoc),
        _path(std::move(path)),
        _doShowPathWhenDraggingTile(doShowPathWhenDraggingTile),
        _doShowPathWhenNotDraggingTile(doShowPathWhenNotDraggingTile),
        _futureTileLoc(futureTileLoc),
        _futureTileGridSize(futureTileGridSize) {}

  bool doShowOpeningHeader() const { return _doShowOpeningHeader; }
  int index() const { return _index; }  // the header's number, 0 without a header
  const std::string& name() const { return _name; }  // "" without a header
  Cell tileLoc() const { return _tileLoc; }
  const std::optional<Cell>& otherTileLoc() const { return _otherTileLoc; }
  const std::optional<std::vector<Cell>>& path() const { return _path; }
  bool doShowPathWhenDraggingTile() const { return _doShowPathWhenDraggingTile; }
  bool doShowPathWhenNotDraggingTile() const { return _doShowPathWhenNotDraggingTile; }
  const std::optional<Cell>& futureTileLoc() const { return _futureTileLoc; }  // its top-left cell
  const std::optional<Cell>& futureTileGridSize() const { return _futureTileGridSize; }

 private:
  const bool _doShowOpeningHeader;
  const int _index;
  const std::string _name;
  const Cell _tileLoc;
  const std::optional<Cell> _otherTileLoc;
  const std::optional<std::vector<Cell>> _path;
  const bool _doShowPathWhenDraggingTile;
  const bool _doShowPathWhenNotDraggingTile;
  const std::optional<Cell> _futureTileLoc;
  const std::optional<Cell> _futureTileGridSize;
};

}  // namespace pelloria
