#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria {

namespace platform {
class Image;
class TweenEngine;
}  // namespace platform

class ITextureManager;

// An arrow that points at a target and bounces along its own body, away from the target and
// back, until hidden. The body hangs below the origin at rotation 0 and above it at pi. The
// bounce distance is the overlay's 30 design pixels unless its owner wants another.
class CalloutArrow : public platform::Sprite {
 public:
  static constexpr double BOUNCE_DISTANCE = 30;

  static std::shared_ptr<CalloutArrow> create(const std::shared_ptr<ITextureManager>& textures,
                                              platform::TweenEngine* tweens = nullptr,
                                              double bounceDistance = BOUNCE_DISTANCE);

  void showAt(double x, double y, double rotation);
  // Fades out over 0.15 s; nothing when already invisible.
  void hide();
  void makeNotVisible() { setVisible(false); }
  void destroy();

  const std::shared_ptr<platform::Image>& body() const { return _body; }

 protected:
  CalloutArrow(const std::shared_ptr<ITextureManager>& textures, platform::TweenEngine& tweens, double bounceDistance);

 private:
  void bounceAway();
  void bounceBack();

  platform::TweenEngine& _tweens;
  double _bounceDistance;
  std::shared_ptr<platform::Image> _body;
  double _targetX = 0;
  double _targetY = 0;
};

}  // namespace pelloria
