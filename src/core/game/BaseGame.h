#pragma once

#include <memory>

#include "core/ParameterDictionary.h"
#include "core/game/IGame.h"

namespace pelloria::platform {
class DisplayObjectContainer;
}

namespace pelloria {

class IApplicationContext;

// The base of the game object: the context and the display root from the game parameters, and
// the pause flag. A game runs its own initialize() as the last step of its construction, so
// games are made with makeInitialized<Game>(params).
class BaseGame : public IGame {
 public:
  explicit BaseGame(const ParameterDictionary& params);

  void updateLogic(double dt) override {}
  void render(double alpha) override {}
  void destroy() override {}
  void initialize() override {}
  void start() override { _isPaused = false; }
  void pause() override { _isPaused = true; }
  void resume() override { _isPaused = false; }
  bool isPaused() const override { return _isPaused; }

 protected:
  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<platform::DisplayObjectContainer> _displayRoot;
  bool _isPaused = false;
};

}  // namespace pelloria
