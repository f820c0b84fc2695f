#pragma once

namespace pelloria {

// What the main loop drives: fixed logic steps and one render per display frame.
class IGameObject {
 public:
  virtual ~IGameObject() = default;
  virtual void updateLogic(double dt) = 0;  // dt: the step length in ms
  virtual void render(double alpha) = 0;    // alpha: the loop's render fraction
  virtual void destroy() = 0;
};

}  // namespace pelloria
