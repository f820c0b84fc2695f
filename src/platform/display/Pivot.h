#pragma once

namespace pelloria::platform {

class DisplayObject;
class Image;

// Pivots at a centre, so that x and y place the middle and turns and scales happen about it.

// The centre of a box of that size in the object's own (unscaled) space.
void centrePivot(DisplayObject& object, float width, float height);
// The centre of the object's own size as it stands: its width and height without its scale.
void centrePivot(DisplayObject& object);
// The centre of the image's picture, whatever it is sized to later; an empty image keeps its pivot.
void centrePivotOnTexture(Image& image);

}  // namespace pelloria::platform
