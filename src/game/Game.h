#pragma once

#include <memory>

#include "core/game/BaseGame.h"

namespace pelloria {

class CommonManagers;

// The game root: it owns the service locator, made from the context of the game parameters
// before anything else of the game. The screen director and the forwarding of the main loop,
// pause and resume come with the screens.
class Game : public BaseGame {
 public:
  explicit Game(const ParameterDictionary& params);

  // Runs nothing and leaves the pause flag alone.
  void start() override {}
  // Ends the game-layer managers of the locator, then the base.
  void destroy() override;

 protected:
  std::shared_ptr<CommonManagers> _gameContext;
};

}  // namespace pelloria
