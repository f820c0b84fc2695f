/*
 * Shows a short spoken line in a bubble attached to a tile, and takes it away again. initialize()
 * hangs the bubble on the tile, builds its pictures and text, starts the pop-in and schedules
 * disappear(), whose shrinking tween ends in destroy(). The tile holds the bubble as a child and
 * in its speech bubble slot, while the bubble holds the tile weakly, so the two don't keep each
 * other alive. stopAll() is the shared cleanup of destroy() and dispose().
 */
#include "engine/effects/SpeechBubble.h"

#include <algorithm>
#include <array>

#include "constants/FontTypes.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "platform/display/Image.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr const char* TOO_SMALL = "tooSmall";
constexpr const char* TOO_MANY_TILES = "tooManyTiles";
constexpr std::array<const char*, 3> TOO_SMALL_LINES = {"You're way too tiny to move me, little guy.",
                                                        "You're too small to move me, short stack.",
                                                        "Nice try, shrimp. You're too tiny to move me."};
constexpr std::array<const char*, 1> TOO_MANY_TILES_LINES = {"I have no room to swap with you, dude!"};
constexpr std::array<const char*, 1> OTHER_LINES = {"The developer didn't give me anything to say. BUT I HAVE A VOICE!"};

constexpr double TEXT_WIDTH = 196;
constexpr double TEXT_HEIGHT = 96;
constexpr float TEXT_X = 18;
constexpr float TEXT_Y = 12;
constexpr double TEXT_SIZE = 28;
constexpr float ARROW_X = 8;
constexpr float ARROW_FROM_BOTTOM = 34;
constexpr float ARROW_X_MIRRORED_FROM_RIGHT = 18;
constexpr float OPEN_LEFT_OVERLAP = 42;
constexpr float GAP_ABOVE_TILE = 2;
constexpr double TOP_LIMIT = 30;  // of the design space

}  // namespace

std::shared_ptr<SpeechBubble> SpeechBubble::create(GridObject::Services services,
                                                   std::shared_ptr<DataManager> dataManager) {
  return std::shared_ptr<SpeechBubble>(new SpeechBubble(std::move(services), std::move(dataManager)));
}

SpeechBubble::SpeechBubble(GridObject::Services services, std::shared_ptr<DataManager> dataManager)
    : _services(std::move(services)), _dataManager(std::move(dataManager)) {
  // Later code uses the tween engine without a null check, so a missing one is replaced by the
  // shared engine here.
  if (!_services.tweens) _services.tweens = &platform::TweenEngine::shared();
}

// The spans point at constants with static lifetime, so they stay valid after the return. None of
// the lists is empty, which chooseLine() relies on when it computes size() - 1.
std::span<const char* const> SpeechBubble::lines(const std::string& reason) {
  if (reason == TOO_SMALL) return TOO_SMALL_LINES;
  if (reason == TOO_MANY_TILES) return TOO_MANY_TILES_LINES;
  return OTHER_LINES;
}

std::string SpeechBubble::chooseLine() const {
  const auto choices = lines(_reason);
  // With three lines a random value of 0.5 gives 1.5, cut to index 1. The min() below covers a
  // value of exactly 1, which would give index 3, one past the end.
  const auto pick = static_cast<std::size_t>(_services.random01() * static_cast<double>(choices.size()));
  return choices[std::min(pick, choices.size() - 1)];
}

void SpeechBubble::initialize(const std::shared_ptr<Tile>& tile, std::string reason) {
  _tile = tile;
  _reason = std::move(reason);
  const auto self = std::static_pointer_cast<SpeechBubble>(sharedFromThis());
  tile->addChild(self);
  tile->setSpeechBubble(self);
  // Bubbles with another reason still appear, with the fallback line, but are not counted.
  if (_dataManager && (_reason == TOO_SMALL || _reason == TOO_MANY_TILES))
    _dataManager->setNumBullySpeechBubblesAppeared(_dataManager->numBullySpeechBubblesAppeared() + 1);
  build(*tile);
  // The scale starts at 0 on the bubble itself, not on its body, so the whole content grows out of
  // the tile's origin.
  setScaleX(0);
  setScaleY(0);
  _services.tweens->to(self, POP_IN,
                       {.properties = {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}},
                        .ease = platform::Easing::backOut,
                        .owner = weak_from_this()});
  _services.tweens->delayedCall(LIFETIME, [this] { disappear(); }, weak_from_this(), this);
}

void SpeechBubble::build(const Tile& tile) {
  const auto color = std::to_string(tile.myColor());
  _body = platform::Sprite::create();
  const auto bubble = _services.image("speechBubble_" + color);
  const float bubbleWidth = bubble ? bubble->width() : 0;
  const float bubbleHeight = bubble ? bubble->height() : 0;
  if (bubble) _body->addChild(bubble);
  const auto d = static_cast<float>(_services.grid().tileDiameter());
  // Positions are relative to the tile: the body starts at the middle of its width, and its lower
  // edge sits 2 above its top.
  _body->setX(tile.gridWidth() * d / 2);
  _body->setY(-(bubbleHeight + GAP_ABOVE_TILE));
  auto arrow = _services.image("speechBubbleArrow_" + color);
  if (arrow) {
    arrow->setX(ARROW_X);
    arrow->setY(bubbleHeight - ARROW_FROM_BOTTOM);
  }
  // Past the right edge of the design space it opens to the left, its arrow mirrored.
  if (tile.col() * d + _body->x() + bubbleWidth > _services.grid().gridX() + _services.grid().gridWidth()) {
    _body->setX(-(bubbleWidth - OPEN_LEFT_OVERLAP));
    if (arrow) {
      arrow->setScaleX(-arrow->scaleX());
      arrow->setX(bubbleWidth - ARROW_X_MIRRORED_FROM_RIGHT);
    }
  }
  // Past the top of the design space it hangs below its tile.
  if (tile.row() * d + _body->y() < TOP_LIMIT - _services.grid().gridY()) _body->setY(tile.gridHeight() * d);
  if (arrow) _body->addChild(arrow);
  _arrow = std::move(arrow);
  _textField = QorTextField::create(TEXT_WIDTH, TEXT_HEIGHT, chooseLine(), FontTypes::PLAIN, TEXT_SIZE, 0xFFFFFF);
  _textField->setAutoScale(true);
  _textField->setX(TEXT_X);
  _textField->setY(TEXT_Y);
  _body->addChild(_textField);
  addChild(_body);
}

void SpeechBubble::disappear() {
  _services.tweens->to(sharedFromThis(), POP_OUT,
                       {.properties = {{"alpha", 0}, {"scaleX", 0}, {"scaleY", 0}},
                        .ease = platform::Easing::backIn,
                        .owner = weak_from_this(),
                        .onComplete = [this] { destroy(); }});
}

void SpeechBubble::stopAll() {
  _services.tweens->killDelayedCallsTo(this);
  _services.tweens->killTweensOf(this);
  if (_body) _services.tweens->killTweensOf(_body.get());
}

void SpeechBubble::destroy() {
  // Clearing the tile's slot and leaving the parent can release the last other references, so this
  // one keeps the object alive until the method returns.
  const auto keepAlive = sharedFromThis();
  stopAll();
  // The slot is emptied only if it still holds this bubble; one that has since taken its place
  // stays.
  if (const auto tile = _tile.lock(); tile && tile->speechBubble().get() == this) tile->setSpeechBubble(nullptr);
  _tile.reset();
  removeFromParent(true);
}

// Also reached when the tile carrying the bubble is freed: nothing scheduled may outlive it.
void SpeechBubble::dispose() {
  stopAll();
  _body = nullptr;
  _textField = nullptr;
  _arrow = nullptr;
  platform::Sprite::dispose();
}

}  // namespace pelloria
