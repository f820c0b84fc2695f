#pragma once

#include <memory>

#include "engine/objects/Tile.h"

namespace pelloria {

// The caption over a Mama match: the tile the pair would have made, shown on the tile layer
// only (no cell, no list), growing in and then fading out and removing itself.
class MamaMatchTile : public Tile {
 public:
  static constexpr double GROW_IN = 1;
  static constexpr double GROW_IN_POST_GAME = 0.5;
  static constexpr double FADE_OUT = 0.5;

  static std::shared_ptr<MamaMatchTile> create(Services services, bool isPostGameCascade);

  // As a tile's, with generation 0.
  void initialize(int col, int row, int color, int size, bool isVertical, bool isFromVerticalMerge, int generation,
                  bool isMovable, int numToxins) override;

 protected:
  MamaMatchTile(Services services, bool isPostGameCascade);
  void beginTweeningIn() override;
  void onFinishedTweeningIn() override;

 private:
  bool _isPostGameCascade;
};

}  // namespace pelloria
