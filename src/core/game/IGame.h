#pragma once

#include "core/game/IGameObject.h"

namespace pelloria {

// The one game object of the application: started once by the start-up, then paused and
// resumed when the application loses and regains focus.
class IGame : public IGameObject {
 public:
  virtual void initialize() = 0;
  virtual void start() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual bool isPaused() const = 0;
};

}  // namespace pelloria
