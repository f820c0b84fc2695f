/*
 * Scatters coin images around the middle of the screen and gives each a delayed tween to the
 * target, where land() removes it and may play a sound. A delayed call set up along with the
 * tweens removes the whole effect after the last landing. Both kinds of callback capture a bare
 * this, so they name the effect as owner, and dispose() also kills them outright.
 */
#include "ui/BoughtCoinsEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "constants/ScreenProperties.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/sounds/ISoundManager.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {

constexpr double FIRST_DELAY = 0.3;
constexpr double FLIGHT_SECONDS = 0.7;
constexpr int MAX_LANDING_SOUNDS_AT_EVERY_COIN = 60;

}  // namespace

int BoughtCoinsEffect::numCoins(int rewardIndex) {
  switch (rewardIndex) {
    case 0: return 10;
    case 1: return 30;
    case 2: return 60;
    case 3: return 120;
    default: return 320;
  }
}

void BoughtCoinsEffect::initialize(const ITextureManager& textures, std::shared_ptr<ISoundManager> soundManager,
                                   int rewardIndex, float targetX, float targetY, RandomSource& random) {
  // Both fields are set before playStartSounds(), which reads them.
  _soundManager = std::move(soundManager);
  _coinRewardIndex = rewardIndex;
  setTouchable(false);
  playStartSounds();
  const int n = numCoins(rewardIndex);
  const auto texture = textures.getTextureInAtlas("currencyIcon");
  const double middleX = ScreenProperties::ContentDimensions.x / 2;
  const double middleY = ScreenProperties::ContentDimensions.y / 2;
  // The radius of the spill grows with the count: 38 for 10 coins, 286 for 320.
  const double spread = 30 + 0.8 * n;
  // Above 60 coins only every (n / 60)th landing sounds, 64 at most.
  const int soundEvery = n > MAX_LANDING_SOUNDS_AT_EVERY_COIN ? n / MAX_LANDING_SOUNDS_AT_EVERY_COIN : 1;
  auto& tweens = platform::TweenEngine::shared();
  // The effect must already be held by a shared_ptr, as create() returns it: otherwise this is
  // empty and guards nothing.
  const std::weak_ptr<const void> owner = weak_from_this();
  double delay = FIRST_DELAY;
  _coinImages.reserve(n);
  for (int i = 0; i < n; ++i) {
    auto coin = platform::Image::create(texture);
    platform::centrePivot(*coin);
    coin->setWidth(COIN_SIZE);
    coin->setHeight(COIN_SIZE);
    const double angle = random.next() * 2 * std::numbers::pi;
    const double distance = random.next() * spread;
    coin->setX(static_cast<float>(middleX + std::cos(angle) * distance));
    coin->setY(static_cast<float>(middleY + std::sin(angle) * distance));
    addChildAt(coin, 0);  // the first coin is drawn on top
    const bool sounds = i % soundEvery == 0;
    // The callback finds its coin by this index, so landed coins are set to null in the list and
    // never erased, which would shift the others.
    const auto index = _coinImages.size();
    _coinImages.push_back(coin);
    tweens.to(coin, FLIGHT_SECONDS,
              {.properties = {{"x", targetX}, {"y", targetY}}, .delay = delay, .ease = platform::Easing::quintIn,
               .owner = owner, .onComplete = [this, index, sounds] { land(index, sounds); }});
    // The gap shrinks as the count grows, so big rewards don't take proportionally longer. With
    // next() from 0 to 1 it is about 0.04 to 0.17 seconds for 10 coins and 0.007 to 0.027 for 320.
    delay += (0.5 + 1.5 * random.next()) / (10 + 0.2 * n);
  }
  // By now delay is one gap past the last coin's start. That coin flies 0.7 seconds, so it lands
  // at least 0.3 seconds before the effect goes.
  _lifetime = delay + 1;
  tweens.delayedCall(_lifetime, [this] { remove(); }, owner, this);
}

// Sounds the shipped list lacks play nothing.
void BoughtCoinsEffect::playStartSounds() {
  if (!_soundManager) return;
  _soundManager->playSound("CoinsSpill");
  if (_coinRewardIndex == 2) _soundManager->playSound("PowerupBombExplosion");
  if (_coinRewardIndex == 3) _soundManager->playSound("Success");
  if (_coinRewardIndex == 4) {
    _soundManager->playSound("levelCompleteAppear");
    _soundManager->playSound("PowerupAdjacentOrBombComboSingle", 0, 2);
  }
}

void BoughtCoinsEffect::land(std::size_t coin, bool sounds) {
  if (const auto image = std::exchange(_coinImages[coin], nullptr)) image->removeFromParent(true);
  if (sounds && _soundManager) _soundManager->playSound("CoinDrop");
}

int BoughtCoinsEffect::coinsInFlight() const {
  return static_cast<int>(std::count_if(_coinImages.begin(), _coinImages.end(), [](const auto& coin) { return coin != nullptr; }));
}

void BoughtCoinsEffect::remove() {
  const auto keep = sharedFromThis();  // the parent's reference goes while it removes
  removeFromParent(true);
}

// Nothing of it lands or sounds once it is gone, whoever removed it.
void BoughtCoinsEffect::dispose() {
  auto& tweens = platform::TweenEngine::shared();
  // Emptying the list first leaves nothing for a second dispose() to kill, and coinsInFlight()
  // reads 0 from here on.
  for (const auto& coin : std::exchange(_coinImages, {}))
    if (coin) tweens.killTweensOf(coin.get());
  tweens.killDelayedCallsTo(this);
  _soundManager.reset();
  Sprite::dispose();
}

}  // namespace pelloria
