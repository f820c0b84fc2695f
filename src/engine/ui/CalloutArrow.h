#pragma once

#include <memory>

#include "core/messaging/CalloutArrow.h"

namespace pelloria {
class Tile;
}

namespace pelloria::engine {

// The play screen's pointer: the messaging overlay's arrow with a 50 px bounce, which can also
// point at a tile of the board. Its own namespace keeps it apart from the overlay's class.
class CalloutArrow : public pelloria::CalloutArrow {
 public:
  static constexpr double BOUNCE_DISTANCE = 50;
  static constexpr double TILE_GAP = 10;        // the tip stops this far from the tile's edge
  static constexpr double TOP_BAND = 100;       // tiles starting this high are pointed at from the side
  static constexpr double SCREEN_MIDDLE = 240;  // which side is nearer

  static std::shared_ptr<CalloutArrow> create(const std::shared_ptr<ITextureManager>& textures,
                                              platform::TweenEngine* tweens = nullptr);

  // Points down at the tile's top centre, or from the side for a tile near the screen's top.
  void showAtTile(const Tile& tile);

 private:
  using pelloria::CalloutArrow::CalloutArrow;
};

}  // namespace pelloria::engine
