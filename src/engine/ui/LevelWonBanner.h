#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Image;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class GridGeometry;
class ITextureManager;
class QorTextField;
class RandomSource;

// "Level Complete!" over "Time to Party!" on a wide panel: on a win it rises onto the grid's
// middle, holds, then flies off the top while tilting to a random side and fading (1.7 s).
class LevelWonBanner : public platform::Sprite {
 public:
  static constexpr double RISE_TIME = 0.5;
  static constexpr double HOLD_TIME = 0.7;
  static constexpr double LEAVE_TIME = 0.5;

  static std::shared_ptr<LevelWonBanner> create(const std::shared_ptr<ITextureManager>& textures,
                                                platform::TweenEngine& tweens, RandomSource& random);
  ~LevelWonBanner() override;

  // Onto the middle of `grid`.
  void appear(const GridGeometry& grid);
  void destroy();

  const std::shared_ptr<QorTextField>& title() const { return _title; }
  const std::shared_ptr<QorTextField>& subtitle() const { return _subtitle; }

 private:
  LevelWonBanner(platform::TweenEngine& tweens, RandomSource& random) : _tweens(tweens), _random(random) {}
  void build(const std::shared_ptr<ITextureManager>& textures);
  void leave();

  platform::TweenEngine& _tweens;
  RandomSource& _random;
  std::shared_ptr<platform::Image> _panel;
  std::shared_ptr<QorTextField> _title;
  std::shared_ptr<QorTextField> _subtitle;
};

}  // namespace pelloria
