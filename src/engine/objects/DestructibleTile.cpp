/*
 * Sets up a wall's value and place, and draws a picture chosen by the strength left. Damage lowers
 * the strength and redraws the wall while any is left.
 */
#include "engine/objects/DestructibleTile.h"

#include <string>

#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"

namespace pelloria {

void DestructibleTile::initializeAsDestructibleTile(int col, int row, int size, bool isVertical, int strength) {
  _col = col;
  _row = row;
  // wall() returns a fresh value with id 0, so the tile's own id is carried across.
  const int id = _value.id;
  _value = TileValue::wall(size, isVertical, strength, geometry());
  _value.id = id;
  moveToCell();
  rememberColAndRowBeforeMove();
  setRelativeSpacesOccupied();
  drawBody();
}

void DestructibleTile::drawBody() {
  // The old body goes with its picture, so pictures of former strengths do not pile up.
  replaceBody();
  addChild(_body);
  if (_value.strength < 1 || _value.strength > MAX_STRENGTH) return;
  auto image = services().image("destructibleTile" + std::to_string(_value.strength));
  if (!image) return;
  const double width = gridWidth() * geometry().tileDiameter();
  const double height = gridHeight() * geometry().tileDiameter();
  // An upright wall turns the picture a quarter, stretched first along its long side.
  coverWith(*image, width / 2, height / 2, width, height, gridHeight() > gridWidth());
  _body->addChild(image);
}

int DestructibleTile::takeOneDamage() {
  --_value.strength;
  if (_value.strength > 0) drawBody();
  return _value.strength;
}

}  // namespace pelloria
