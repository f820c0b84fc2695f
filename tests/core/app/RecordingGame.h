#pragma once

#include <vector>

#include "game/Game.h"

namespace pelloria::testing {

// The game object of a test: it keeps what the main loop asked of it.
class RecordingGame : public Game {
 public:
  using Game::Game;

  void updateLogic(double dt) override { steps.push_back(dt); }
  void render(double alpha) override { alphas.push_back(alpha); }

  std::vector<double> steps;
  std::vector<double> alphas;
};

}  // namespace pelloria::testing
