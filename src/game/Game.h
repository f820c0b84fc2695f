#pragma once

#include "core/game/BaseGame.h"

namespace pelloria {

// The game root: it will hold the service locator and the screen director and forward the
// main loop, pause and resume to them. For now it is the base game as it is.
class Game : public BaseGame {
 public:
  using BaseGame::BaseGame;

  // Runs nothing and leaves the pause flag alone.
  void start() override {}
};

}  // namespace pelloria
