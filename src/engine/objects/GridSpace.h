#pragma once

#include <memory>

namespace pelloria {

class GlassSpace;
class Tile;

// One cell of the board: the tile covering it, its glass, whether it belongs to the board, and
// the generation handed to the next tile made in it (-1: none). It refers to its tile and glass
// without deciding their lives: the board makes, destroys and detaches them.
class GridSpace {
 public:
  const std::shared_ptr<Tile>& myTile() const { return _myTile; }
  // A new tile takes the cell's waiting generation with it; emptying the cell keeps it for the
  // tile that will fill it.
  void setMyTile(std::shared_ptr<Tile> tile);
  const std::shared_ptr<GlassSpace>& myGlassSpace() const { return _myGlassSpace; }
  void setMyGlassSpace(std::shared_ptr<GlassSpace> glass) { _myGlassSpace = std::move(glass); }
  bool isPlayableSpace() const { return _isPlayableSpace; }
  void setIsPlayableSpace(bool value) { _isPlayableSpace = value; }
  int generationToMakeNextTile() const { return _generationToMakeNextTile; }
  void setGenerationToMakeNextTile(int value) { _generationToMakeNextTile = value; }

  // Drops both references; the tile and the glass stay as they are.
  void destroy();

 private:
  std::shared_ptr<Tile> _myTile;
  std::shared_ptr<GlassSpace> _myGlassSpace;
  bool _isPlayableSpace = true;
  int _generationToMakeNextTile = -1;
};

}  // namespace pelloria
