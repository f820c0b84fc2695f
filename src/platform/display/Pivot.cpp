/*
 * Sets pivots to half of a size given in unscaled units, the shorter forms working that size out
 * first.
 */
#include "platform/display/Pivot.h"

#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace pelloria::platform {

void centrePivot(DisplayObject& object, float width, float height) {
  object.setPivotX(width / 2);
  object.setPivotY(height / 2);
}

void centrePivot(DisplayObject& object) {
  // Width 200 at scaleX 2 is 100 unscaled, so pivotX becomes 50.
  centrePivot(object, object.width() / object.scaleX(), object.height() / object.scaleY());
}

void centrePivotOnTexture(Image& image) {
  if (const auto& texture = image.texture()) centrePivot(image, texture->width(), texture->height());
}

}  // namespace pelloria::platform
