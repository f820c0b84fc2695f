/*
 * Fills the middle of the screen with hearts, each driven by three tweens that overlap in time:
 * one swells it, one shrinks it and one moves it up. The end of the shrinking calls fade(), which
 * drops the heart, and one delayed call removes the effect itself. dispose() kills whatever still
 * runs if the effect goes earlier.
 */
#include "ui/BoughtLivesEffect.h"

#include <algorithm>
#include <string>
#include <utility>

#include "constants/ScreenProperties.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/ui/WidgetParts.h"
#include "platform/display/Image.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

// Each heart swells in after its own delay, waits that delay again and shrinks away, while it
// rises for four seconds.
void BoughtLivesEffect::initialize(const ITextureManager& textures, RandomSource& random) {
  setTouchable(false);
  const double middleX = ScreenProperties::ContentDimensions.x / 2;
  const double middleY = ScreenProperties::ContentDimensions.y / 2;
  auto& tweens = platform::TweenEngine::shared();
  const std::weak_ptr<const void> owner = weak_from_this();
  for (int i = 0; i < NUM_HEARTS; ++i) {
    // A draw of exactly 1 would give 3, so the kind is held to 0, 1 or 2.
    const int kind = std::min(2, static_cast<int>(random.next() * 3));
    auto heart = widget::centredImage(&textures, "heartEffectIcon" + std::to_string(kind));
    const double y = middleY + (0.5 - random.next()) * 200;
    heart->setX(static_cast<float>(middleX + (0.5 - random.next()) * 340));
    heart->setY(static_cast<float>(y));
    heart->setAlpha(0);
    heart->setScale(0);
    addChild(heart);
    // Later hearts are larger, from 0.1 for the first to about 1.07 for the last.
    const double scale = 0.1 + static_cast<double>(i) / NUM_HEARTS;
    const double rise = y - 200 - random.next() * 100;
    const double delay = random.next() * 1.2;
    const auto index = _heartImages.size();
    _heartImages.push_back(heart);
    // All three tweens share one target, so each sets None: under the engine's starting default,
    // All, a newer one would replace those before it.
    tweens.to(heart, 0.8,
              {.properties = {{"alpha", 0.7}, {"scale", scale}}, .delay = delay, .ease = platform::Easing::quadOut,
               .overwrite = platform::Overwrite::None});
    // With a delay of 1 the heart swells from 1 to 1.8 seconds, waits until 2.8 and is gone at
    // 4.8. The longest delay, 1.2, ends at 5.2, within the six seconds of the effect. Only this
    // tween has a callback into the effect, so only it needs the owner.
    tweens.to(heart, 2,
              {.properties = {{"alpha", 0}, {"scale", 0.4 * scale}}, .delay = 2 * delay + 0.8,
               .ease = platform::Easing::quintIn, .overwrite = platform::Overwrite::None, .owner = owner,
               .onComplete = [this, index] { fade(index); }});
    tweens.to(heart, 4,
              {.properties = {{"y", rise}}, .delay = delay, .ease = platform::Easing::quadIn,
               .overwrite = platform::Overwrite::None});
  }
  tweens.delayedCall(
      LIFETIME_SECONDS,
      [this] {
        const auto keep = sharedFromThis();  // the parent's reference goes while it removes
        removeFromParent(true);
      },
      owner, this);
}

void BoughtLivesEffect::fade(std::size_t heart) {
  if (const auto image = std::exchange(_heartImages[heart], nullptr)) {
    // The rise usually outlasts the shrinking, ending at 5 seconds against 4.8 for a delay of 1,
    // so it is stopped here.
    platform::TweenEngine::shared().killTweensOf(image.get());
    image->removeFromParent(true);
  }
}

int BoughtLivesEffect::heartsShown() const {
  return static_cast<int>(std::count_if(_heartImages.begin(), _heartImages.end(), [](const auto& heart) { return heart != nullptr; }));
}

void BoughtLivesEffect::dispose() {
  auto& tweens = platform::TweenEngine::shared();
  for (const auto& heart : std::exchange(_heartImages, {}))
    if (heart) tweens.killTweensOf(heart.get());
  tweens.killDelayedCallsTo(this);
  Sprite::dispose();
}

}  // namespace pelloria
