#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria {

class Tile;

// The bar on one cell's seam that shows a pair that would merge if the drag ended now.
class GridSpaceBackHighlight : public platform::Sprite {
 public:
  static std::shared_ptr<GridSpaceBackHighlight> create() {
    return std::shared_ptr<GridSpaceBackHighlight>(new GridSpaceBackHighlight());
  }

  void initialize(int col, int row);
  // `tile` is the pair's first tile, the upper or the left one.
  void show(const std::shared_ptr<Tile>& tile, bool isVertical);
  void hide();
  void destroy();

  bool isShown() const { return _isShown; }
  bool isShownVertical() const { return _isVertical; }
  int col() const { return _col; }
  int row() const { return _row; }

 protected:
  GridSpaceBackHighlight() = default;

 private:
  int _col = 0;
  int _row = 0;
  bool _isShown = false;
  bool _isVertical = false;
};

}  // namespace pelloria
