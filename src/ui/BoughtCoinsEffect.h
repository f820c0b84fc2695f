#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace pelloria {

namespace platform {
class Image;
}

class ISoundManager;
class ITextureManager;
class RandomSource;

// A shower of coins that spill around the middle of the screen and fly one after another to a
// target point, the more the bigger the reward; it takes no touches and removes itself at the
// end. It only shows coins already credited.
class BoughtCoinsEffect : public platform::Sprite {
 public:
  static constexpr int COIN_SIZE = 40;

  static std::shared_ptr<BoughtCoinsEffect> create() {
    return std::shared_ptr<BoughtCoinsEffect>(new BoughtCoinsEffect());
  }
  // Coins by reward index: 0 an opt-in ad, 1 to 4 the coin packs; any other index the most.
  static int numCoins(int rewardIndex);

  // The target is in the space of the layer the effect is added to.
  void initialize(const ITextureManager& textures, std::shared_ptr<ISoundManager> soundManager, int rewardIndex,
                  float targetX, float targetY, RandomSource& random);
  void dispose() override;

  int coinsInFlight() const;
  // Seconds from the start until the effect removes itself.
  double lifetime() const { return _lifetime; }

 protected:
  BoughtCoinsEffect() = default;

 private:
  void playStartSounds();
  void land(std::size_t coin, bool sounds);
  void remove();

  std::shared_ptr<ISoundManager> _soundManager;
  int _coinRewardIndex = 0;
  std::vector<std::shared_ptr<platform::Image>> _coinImages;
  double _lifetime = 0;
};

}  // namespace pelloria
