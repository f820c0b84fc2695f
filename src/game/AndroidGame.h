#pragma once

#include "game/Game.h"

namespace pelloria {

// The game on the device: it will add the device services (ads, billing, notifications,
// the game service) to the game root.
class AndroidGame : public Game {
 public:
  using Game::Game;
};

}  // namespace pelloria
