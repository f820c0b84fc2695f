#pragma once

#include <memory>
#include <vector>

#include "engine/objects/GridObject.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class Sprite;
}  // namespace pelloria::platform

namespace pelloria {

class Tile;

// The level-won party: 1.6 s after the win the HUD fades, the background darkens and the
// shared sparkles rise over the grid; at 1.9 s the tiles dance a wave from left to right; at
// 3.6 s everything comes back and "postGamePartyEnded" is dispatched on this object.
class PartyEffects : public platform::EventDispatcher {
 public:
  static constexpr double START_DELAY = 1.6;
  static constexpr double WAVE_DELAY = 0.3;
  static constexpr double END_DELAY = 1.7;
  static constexpr double COLUMN_DELAY = 0.06;
  static constexpr double BLACKOUT_ALPHA = 0.64;

  static std::shared_ptr<PartyEffects> create(GridObject::Services services);

  void initialize(const std::shared_ptr<platform::DisplayObjectContainer>& contentLayer,
                  const std::shared_ptr<platform::DisplayObjectContainer>& backgroundLayer,
                  const std::shared_ptr<platform::DisplayObject>& hudLayer);
  void onGameWin(std::vector<std::shared_ptr<Tile>> tiles);
  // Stops the party wherever it is, ends the sparkles' flights and hands them back detached.
  void destroy();

  const std::shared_ptr<platform::Image>& backgroundBlackout() const { return _backgroundBlackout; }
  const std::shared_ptr<platform::Sprite>& particleLayer() const { return _particleLayer; }

 private:
  explicit PartyEffects(GridObject::Services services);
  void startTheParty();
  void doTheWave1();
  void endTheParty();
  void fade(const std::shared_ptr<platform::DisplayObject>& target, double duration, double alpha);
  void after(double delay, void (PartyEffects::*step)());

  GridObject::Services _services;
  std::shared_ptr<platform::DisplayObject> _hudLayer;
  std::vector<std::shared_ptr<Tile>> _tiles;
  std::shared_ptr<platform::Image> _backgroundBlackout;
  std::shared_ptr<platform::Sprite> _particleLayer;
};

}  // namespace pelloria
