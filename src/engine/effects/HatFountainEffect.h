#pragma once

#include <array>
#include <memory>

#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria {

// Hats thrown up behind the end-of-level popup of a level won in hat mode. They move by whole
// updates (speeds and gravity per update); only the start delays count milliseconds.
class HatFountainEffect : public platform::Sprite {
 public:
  static constexpr int NUM_HATS = 5;
  static constexpr double HAT_WIDTH = 100;
  static constexpr double LAUNCH_X = 240;     // half the design width
  static constexpr double LAUNCH_Y = 228.6;   // three tenths of the design height
  static constexpr double FADE_START_Y = 381;  // the design area's middle
  static constexpr double BOTTOM_Y = 762;
  static constexpr double LAUNCH_SPEED_Y = -16;
  static constexpr double GRAVITY = 1;

  static std::shared_ptr<HatFountainEffect> create(GridObject::Services services);

  void initialize();
  void update(double stepMs);
  void destroy();

  // Hat i, for tests and the popup's layering.
  const std::shared_ptr<platform::DisplayObject>& hat(int i) const { return _hatImages[i]; }

 private:
  explicit HatFountainEffect(GridObject::Services services);
  std::shared_ptr<platform::DisplayObject> makeHat() const;
  void respawnHat(int i);
  void moveHat(int i);

  GridObject::Services _services;
  std::array<std::shared_ptr<platform::DisplayObject>, NUM_HATS> _hatImages{};
  std::array<double, NUM_HATS> _hatDelays{};
  std::array<double, NUM_HATS> _hatXVels{};
  std::array<double, NUM_HATS> _hatYVels{};
  std::array<double, NUM_HATS> _hatRotationVels{};
};

}  // namespace pelloria
