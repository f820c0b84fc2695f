#include "engine/effects/SpeechBubble.h"

#include "data/DataManager.h"
#include "engine/objects/Tile.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

std::shared_ptr<SpeechBubble> SpeechBubble::create(platform::TweenEngine& tweens,
                                                   std::shared_ptr<DataManager> dataManager) {
  return std::shared_ptr<SpeechBubble>(new SpeechBubble(tweens, std::move(dataManager)));
}

SpeechBubble::SpeechBubble(platform::TweenEngine& tweens, std::shared_ptr<DataManager> dataManager)
    : _tweens(tweens), _dataManager(std::move(dataManager)) {}

void SpeechBubble::initialize(const std::shared_ptr<Tile>& tile, std::string reason) {
  _tile = tile;
  _reason = std::move(reason);
  if (_dataManager) _dataManager->setNumBullySpeechBubblesAppeared(_dataManager->numBullySpeechBubblesAppeared() + 1);
  const auto self = std::static_pointer_cast<SpeechBubble>(sharedFromThis());
  tile->addChild(self);
  tile->setSpeechBubble(self);
  _tweens.delayedCall(LIFETIME, [this] { disappear(); }, weak_from_this(), this);
}

void SpeechBubble::disappear() { destroy(); }

void SpeechBubble::destroy() {
  _tweens.killDelayedCallsTo(this);
  const auto keepAlive = sharedFromThis();
  if (const auto tile = _tile.lock(); tile && tile->speechBubble().get() == this) tile->setSpeechBubble(nullptr);
  _tile.reset();
  removeFromParent(true);
}

}  // namespace pelloria
