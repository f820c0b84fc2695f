/*
 * Shows the glass on one cell and redraws it each time damage lowers its strength.
 */
#include "engine/objects/GlassSpace.h"

#include <string>

#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"

namespace pelloria {

void GlassSpace::initialize(int col, int row, int strength) {
  _col = col;
  _row = row;
  _numGlassLeft = strength;
  moveToCell();
  redrawBody();
}

void GlassSpace::redrawBody() {
  removeBody();
  // The old body is already gone here, so a strength out of range leaves the cell without a
  // picture.
  if (_numGlassLeft < 1 || _numGlassLeft > MAX_STRENGTH) return;
  replaceBody();
  addChild(_body);
  auto image = services().image("glassSpace" + std::to_string(_numGlassLeft));
  if (!image) return;
  const double diameter = geometry().tileDiameter();
  const float side = static_cast<float>(GLASS_SCALE * diameter);
  platform::centrePivotOnTexture(*image);
  // Fits the texture to the cell whatever its own size: a cell of 100 gets a picture of 97,
  // centred with 1.5 free on each side.
  image->setScaleX(side / image->texture()->width());
  image->setScaleY(side / image->texture()->height());
  image->setX(static_cast<float>(diameter / 2));
  image->setY(static_cast<float>(diameter / 2));
  _body->addChild(image);
}

int GlassSpace::takeOneDamage() {
  --_numGlassLeft;
  // Redraws at 0 too, which takes the last picture away.
  redrawBody();
  return _numGlassLeft;
}

void GlassSpace::destroy() {
  removeBody();
  removeChildren(0, -1, true);
  GridObject::destroy();
}

}  // namespace pelloria
