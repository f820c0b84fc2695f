#include "engine/ui/GridSpaceBackHighlight.h"

#include "engine/data/GridProperties.h"

namespace pelloria {

void GridSpaceBackHighlight::initialize(int col, int row) {
  _col = col;
  _row = row;
  setX(static_cast<float>(col * GridProperties::tileDiameter()));
  setY(static_cast<float>(row * GridProperties::tileDiameter()));
  setVisible(false);
}

void GridSpaceBackHighlight::show(const std::shared_ptr<Tile>&, bool isVertical) {
  _isShown = true;
  _isVertical = isVertical;
  setVisible(true);
}

void GridSpaceBackHighlight::hide() {
  _isShown = false;
  setVisible(false);
}

void GridSpaceBackHighlight::destroy() { removeFromParent(true); }

}  // namespace pelloria
