#pragma once

#include <array>
#include <memory>

#include "constants/ScreenProperties.h"
#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria {

// Hats thrown up behind the end-of-level popup of a level won in hat mode. They move by whole
// updates (speeds and gravity per update); only the start delays count milliseconds.
class HatFountainEffect : public platform::Sprite {
 public:
  static constexpr int NUM_HATS = 5;
  static constexpr double HAT_WIDTH = 100;
  static constexpr double LAUNCH_X = ScreenProperties::ORIGINAL_DIMENSIONS.x / 2.0;
  static constexpr double LAUNCH_Y = ScreenProperties::ORIGINAL_DIMENSIONS.y * 3 / 10.0;
  static constexpr double FADE_START_Y = ScreenProperties::ORIGINAL_DIMENSIONS.y / 2.0;
  static constexpr double BOTTOM_Y = ScreenProperties::ORIGINAL_DIMENSIONS.y;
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
