#pragma once

#include <vector>

#include "core/game/BaseGame.h"

namespace pelloria::testing {

// The game object of a framework test: it keeps what the main loop asked of it. It stands on
// the framework's base, as the game root's own services are not the framework's business.
class RecordingGame : public BaseGame {
 public:
  using BaseGame::BaseGame;

  void updateLogic(double dt) override { steps.push_back(dt); }
  void render(double alpha) override { alphas.push_back(alpha); }

  std::vector<double> steps;
  std::vector<double> alphas;
};

}  // namespace pelloria::testing
