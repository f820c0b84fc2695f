#pragma once

#include <memory>

#include "game/Game.h"

namespace pelloria {

class IAPDirector;

// The game on the device: it makes the purchase director and installs the real ad mediator in
// place of the null one before the screen director is made, and passes the application's pause
// and resume on to the ad networks. The owned items are asked for only once Game's initialize
// has started the store manager, so a pack credited at start reaches the player's coins.
class AndroidGame : public Game {
 public:
  using Game::Game;

  void initialize() override;
  void pause() override;
  void resume() override;
  void destroy() override;

 private:
  std::shared_ptr<IAPDirector> _iapDirector;
};

}  // namespace pelloria
