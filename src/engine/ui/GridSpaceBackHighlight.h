#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Image;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class GridGeometry;
class Tile;

// The bar on one cell's seam that shows a pair that would merge if the drag ended now. It
// stands on its cell's corner and never moves; only the bar grows, shrinks and fades.
class GridSpaceBackHighlight : public platform::Sprite {
 public:
  static constexpr double SHOW_ALPHA = 0.9;
  static constexpr double FADE_TIME = 0.2;
  static constexpr double GROW_TIME = 0.4;

  // Without a bar (a missing atlas region) it keeps its state and draws nothing.
  static std::shared_ptr<GridSpaceBackHighlight> create(platform::TweenEngine& tweens,
                                                        std::shared_ptr<platform::Image> bar);

  void initialize(int col, int row, const GridGeometry& grid);
  // `tile` is the pair's first tile, the upper or the left one.
  void show(const std::shared_ptr<Tile>& tile, bool isVertical);
  void hide();
  void destroy();

  bool isShownVertical() const { return _isVertical; }
  int col() const { return _col; }
  int row() const { return _row; }
  const std::shared_ptr<platform::Image>& bar() const { return _bar; }

 protected:
  GridSpaceBackHighlight(platform::TweenEngine& tweens, std::shared_ptr<platform::Image> bar);

 private:
  platform::TweenEngine& _tweens;
  std::shared_ptr<platform::Image> _bar;
  int _col = 0;
  int _row = 0;
  bool _isVertical = false;
};

}  // namespace pelloria
