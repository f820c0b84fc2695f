#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Image;
}

namespace pelloria {

class Tile;

// A toxin blob orbiting over its tile on a slanted ellipse, each with its own speed and phase.
// The blob spins as it goes; its face stays upright.
class Toxin : public platform::Sprite {
 public:
  static std::shared_ptr<Toxin> create() { return std::shared_ptr<Toxin>(new Toxin()); }

  void initialize(const Tile& tile);
  // One orbit step per board tick.
  void update();
  void destroy();

  double movementSpeed() const { return _movementSpeed; }
  double movementCounter() const { return _movementCounter; }
  const std::shared_ptr<platform::Sprite>& body() const { return _body; }
  const std::shared_ptr<platform::Image>& faceImage() const { return _faceImage; }

 protected:
  Toxin() = default;

 private:
  std::shared_ptr<platform::Image> makeImage(const Tile& tile, const std::string& name, double side);

  double _centerX = 0, _centerY = 0;
  double _rangeWidth = 0, _rangeHeight = 0;
  double _movementSpeed = 0;
  double _movementCounter = 0;
  std::shared_ptr<platform::Sprite> _body;
  std::shared_ptr<platform::Image> _bodyImage;
  std::shared_ptr<platform::Image> _faceImage;
};

}  // namespace pelloria
