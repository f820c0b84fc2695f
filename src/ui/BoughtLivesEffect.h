#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace pelloria {

namespace platform {
class Image;
}

class ITextureManager;
class RandomSource;

// Hearts that swell, rise and fade over the middle of the screen, silently, when lives were
// given back; it takes no touches and removes itself after six seconds.
class BoughtLivesEffect : public platform::Sprite {
 public:
  static constexpr int NUM_HEARTS = 36;
  static constexpr double LIFETIME_SECONDS = 6;

  static std::shared_ptr<BoughtLivesEffect> create() {
    return std::shared_ptr<BoughtLivesEffect>(new BoughtLivesEffect());
  }

  void initialize(const ITextureManager& textures, RandomSource& random);
  void dispose() override;

  int heartsShown() const;

 protected:
  BoughtLivesEffect() = default;

 private:
  void fade(std::size_t heart);

  std::vector<std::shared_ptr<platform::Image>> _heartImages;
};

}  // namespace pelloria
