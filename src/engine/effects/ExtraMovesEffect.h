#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria {

// The moves bought with coins fly as orbs from the grid's centre to the moves counter, which
// counts them up as they land; after the last one the counter shows the real moves left. The
// effect lives 2.4 s, or until the board it sits on is torn down.
class ExtraMovesEffect : public platform::Sprite {
 public:
  using SetMovesText = std::function<void(int count)>;
  using UpdateMovesText = std::function<void()>;

  static constexpr double FIRST_ARRIVAL_DELAY = 0.8;
  static constexpr double DELAY_BETWEEN_ORBS = 0.2;
  static constexpr double FLIGHT_TIME = 0.7;
  static constexpr double ORB_SIZE = 40;
  static constexpr double START_SPREAD = 20;

  static std::shared_ptr<ExtraMovesEffect> create(GridObject::Services services);

  void initialize(double targetX, double targetY, SetMovesText setMovesText, UpdateMovesText updateMovesText);
  // Stops what is still flying and hands the counter back to the real count, once.
  void dispose() override;

  // Seconds from initialize until the effect removes itself.
  static double lifetime();

 private:
  explicit ExtraMovesEffect(GridObject::Services services);
  void launchOrb(int index, double targetX, double targetY);
  void onOrbArrived(int index);

  GridObject::Services _services;
  SetMovesText _setMovesTextFunction;
  UpdateMovesText _updateMovesTextFunction;
  std::vector<std::shared_ptr<platform::DisplayObject>> _movesImages;
};

}  // namespace pelloria
