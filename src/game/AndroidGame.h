#pragma once

#include "game/Game.h"

namespace pelloria {

// The game on the device: it installs the real ad mediator in place of the null one before the
// screen director is made, and passes the application's pause and resume on to the ad networks.
class AndroidGame : public Game {
 public:
  using Game::Game;

  void initialize() override;
  void pause() override;
  void resume() override;
};

}  // namespace pelloria
