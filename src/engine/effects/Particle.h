#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Image;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

// One pooled point mass of the board's particles: velocity, gravity, spin, growth and fade, all
// per board tick. A generic particle keeps its white square for life and is tinted per spawn; a
// specific one takes the image its spawner made and drops it when it dies.
class Particle : public platform::Sprite {
 public:
  static constexpr int GENERIC = 0;
  static constexpr int SPECIFIC = 1;

  struct Spawn {
    std::uint32_t tint = 0xFFFFFF;
    std::shared_ptr<platform::Image> image;  // a specific particle's; generic ones ignore it
    double x = 0, y = 0;
    double width = 0, height = 0;  // 0 or below: the image's own
    double widthVelocity = 0, heightVelocity = 0;
    double xVelocity = 0, yVelocity = 0;
    double gravity = 0;
    double rotationVelocity = 0;
    double alpha = 1;  // may pass 1: the display shows it opaque until it fades below
    double alphaVelocity = 0;
    double delay = 0;  // seconds of the tween clock before it shows and moves
  };

  static std::shared_ptr<Particle> create(platform::TweenEngine& tweens);

  // `square` is the generic particle's image (none for a specific one, or when missing).
  void initialize(int type, std::shared_ptr<platform::Image> square);
  void onSpawn(Spawn spawn);
  void update();
  void onUnspawn();
  void destroy();

  bool isDead() const { return _isDead; }
  int type() const { return _type; }
  double alphaValue() const { return _alphaValue; }
  const std::shared_ptr<platform::Sprite>& body() const { return _body; }
  double bodyWidth() const { return _width; }

 protected:
  explicit Particle(platform::TweenEngine& tweens) : _tweens(tweens) {}

 private:
  void removeBody();
  void resizeBody();

  platform::TweenEngine& _tweens;
  int _type = GENERIC;
  std::shared_ptr<platform::Sprite> _body;
  std::shared_ptr<platform::Image> _image;
  double _xVelocity = 0, _yVelocity = 0, _gravity = 0;
  double _widthVelocity = 0, _heightVelocity = 0, _rotationVelocity = 0;
  double _width = 0, _height = 0;
  double _alphaValue = 0, _alphaVelocity = 0;
  bool _isDead = true;
};

}  // namespace pelloria
