#pragma once

#include <memory>
#include <string>

#include "engine/objects/Tile.h"

namespace pelloria {

class QorTextField;

// The caption over a Mama match: the tile the pair would have made, shown on the tile layer
// only (no cell, no list), growing in under its caption and then fading out and removing itself.
class MamaMatchTile : public Tile {
 public:
  static constexpr double GROW_IN = 1;
  static constexpr double GROW_IN_POST_GAME = 0.5;
  static constexpr double FADE_OUT = 0.14;

  static std::shared_ptr<MamaMatchTile> create(Services services, bool isPostGameCascade);

  // As a tile's, with generation 0, and the caption on top.
  void initialize(int col, int row, int color, int size, bool isVertical, bool isFromVerticalMerge, int generation,
                  bool isMovable, int numToxins) override;

  const std::shared_ptr<QorTextField>& captionField() const { return _captionField; }
  // "Mini\nMama!" on levels of small tiles, else the upright or the flat caption.
  static std::string captionText(bool isVertical, const GridGeometry& grid);
  static double captionSize(const GridGeometry& grid);

 protected:
  MamaMatchTile(Services services, bool isPostGameCascade);
  void beginTweeningIn() override;
  void onFinishedTweeningIn() override;

 private:
  void addCaption();

  bool _isPostGameCascade;
  std::shared_ptr<QorTextField> _captionField;
};

}  // namespace pelloria
