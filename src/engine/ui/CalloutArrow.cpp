/*
 * Turns a tile's grid position into the point and angle that the base arrow's showAt needs.
 */
#include "engine/ui/CalloutArrow.h"

#include <numbers>

#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::engine {

std::shared_ptr<CalloutArrow> CalloutArrow::create(const std::shared_ptr<ITextureManager>& textures,
                                                   platform::TweenEngine* tweens) {
  return std::shared_ptr<CalloutArrow>(
      new CalloutArrow(textures, tweens ? *tweens : platform::TweenEngine::shared(), BOUNCE_DISTANCE));
}

void CalloutArrow::showAtTile(const Tile& tile) {
  const double d = tile.geometry().tileDiameter();
  const double left = tile.col() * d + tile.geometry().gridX();
  const double top = tile.row() * d + tile.geometry().gridY();
  // With a diameter of 60 and a gridY of 90, row 0 starts at 90 and is pointed at from the side,
  // row 1 at 150 and from above.
  if (top < TOP_BAND) {
    const double y = top + tile.gridHeight() / 2.0 * d;
    // A tile in the left half gets the arrow on its right, others on their left.
    if (left < SCREEN_MIDDLE) showAt(left + tile.gridWidth() * d + TILE_GAP, y, -std::numbers::pi / 2);
    else showAt(left - TILE_GAP, y, std::numbers::pi / 2);
    return;
  }
  showAt(left + tile.gridWidth() / 2.0 * d, top - TILE_GAP, std::numbers::pi);
}

}  // namespace pelloria::engine
