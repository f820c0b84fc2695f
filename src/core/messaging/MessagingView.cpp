/*
 * Runs an overlay of scrim, lifted display objects, callout arrow and narrator that moves on by
 * touch or event. initialize() must come first: it makes these parts and listens to the touch
 * layer. onTouch() either steps on or announces the touch on the bus, and addBranchingPath()
 * registers bus listeners that the next step removes. Objects borrowed by addDisplayObjects() sit
 * above the scrim until hideScrim() or teardown() gives them back.
 */
#include "core/messaging/MessagingView.h"

#include <cmath>

#include "core/app/ApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/messaging/CalloutArrow.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/WidgetParts.h"
#include "events/MessagingEvent.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/TweenEngine.h"
#include "ui/Narrator.h"

namespace pelloria {

namespace {

// Side of the square scrim; centred on the stage, it reaches 1500 to each side.
constexpr float kScrimSize = 3000;

// Gives the object the transform `m` (its local space to its new parent's), pivot kept.
void setTransform(platform::DisplayObject& object, const platform::Matrix& m) {
  // A quarter turn, a = 0, b = 1, c = -1, d = 0, gives pi/2 for both angles and is stored as plain
  // rotation. Unequal angles need skew: a mirror with a = -1, d = 1 gives 0 and pi, since the
  // scales from hypot are never negative.
  const double skewX = std::atan2(-m.c, m.d);
  const double skewY = std::atan2(m.b, m.a);
  object.setScaleX(static_cast<float>(std::hypot(m.a, m.b)));
  object.setScaleY(static_cast<float>(std::hypot(m.c, m.d)));
  if (std::abs(skewX - skewY) < 1e-4) {
    object.setRotation(static_cast<float>(skewX));
    object.setSkewX(0);
    object.setSkewY(0);
  } else {
    object.setRotation(0);
    object.setSkewX(static_cast<float>(skewX));
    object.setSkewY(static_cast<float>(skewY));
  }
  // x and y place the pivot, so they are the pivot's image under m: with pivot (10, 0), a = 2 and
  // tx = 5, x becomes 25.
  const float px = object.pivotX(), py = object.pivotY();
  object.setX(m.tx + m.a * px + m.c * py);
  object.setY(m.ty + m.b * px + m.d * py);
}

}  // namespace

MessagingView::MessagingView(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine* tweens)
    : _tweens(tweens ? *tweens : platform::TweenEngine::shared()),
      _bus(context->getRealization<IQorEventBus>()),
      _sounds(context->getRealization<ISoundManager>()),
      _textures(context->getRealization<ITextureManager>()) {}

void MessagingView::initialize(const std::shared_ptr<platform::DisplayObjectContainer>& touchLayer,
                               const std::shared_ptr<platform::DisplayObjectContainer>& parent,
                               const std::string& /*fontName*/, const std::string& clickSound) {
  // Allows a repeated call: the parts of an earlier one are taken down first.
  teardown();
  _queuedSequenceNames.clear();
  if (parent) parent->addChild(sharedFromThis());
  _touchLayer = touchLayer;
  _clickSfxName = clickSound;

  _scrim = widget::centredImage(_textures.get(), "whiteSquare32");
  _scrim->setX(_stageWidth / 2.0f);
  _scrim->setY(_stageHeight / 2.0f);
  _scrim->setColor(0x222222);
  _scrim->setSmoothing(false);
  _scrim->setWidth(kScrimSize);
  _scrim->setHeight(kScrimSize);
  _scrim->setVisible(false);
  addChild(_scrim);
  _aboveScrim = platform::Sprite::create();
  addChild(_aboveScrim);
  _arrow = CalloutArrow::create(_textures, &_tweens);
  addChild(_arrow);
  _narrator = Narrator::create(_textures, &_tweens);
  _narrator->initialize();
  addChild(_narrator);
  _lifted.clear();

  _touchListener = platform::makeListener([this](platform::Event& event) { onTouch(event); }, weak_from_this());
  if (touchLayer) touchLayer->addEventListener(platform::TouchEvent::TOUCH, _touchListener);
}

// Only the end of a touch counts. One that may not step on, for instance during the lock set by
// stepToNextMessage(), is announced on the bus instead.
void MessagingView::onTouch(platform::Event& event) {
  const auto layer = _touchLayer.lock();
  const auto* touch = static_cast<platform::TouchEvent&>(event).getTouch(layer.get());
  if (!touch || touch->phase() != platform::TouchPhase::Ended) return;
  if (isInSequenceNotListeningForEvent() && _canStepToNextMessage) {
    if (_sounds) _sounds->playSound(_clickSfxName);
    stepToNextMessage();
    return;
  }
  MessagingEvent waiting(MessagingEvent::INPUT_UP_WHILE_WAITING_FOR_EVENT);
  if (_bus) _bus->dispatchDisplayEvent(waiting);
}

// Drops the last message's listeners and locks touches for STEP_LOCK_SECONDS, so that a quick
// second touch does not skip a message.
void MessagingView::stepToNextMessage() {
  clearEventsToListenTo();
  _canStepToNextMessage = false;
  // A pending unlock from the step before would end the new lock too early.
  _tweens.killDelayedCallsTo(this);
  _tweens.delayedCall(STEP_LOCK_SECONDS, [this] { _canStepToNextMessage = true; }, weak_from_this(), this);
}

void MessagingView::addBranchingPath(const std::string& eventType, platform::ListenerFn callback) {
  auto listener = platform::makeListener(std::move(callback), weak_from_this());
  // The map holds one listener per type, so the old one leaves the bus first; once overwritten,
  // nothing here could remove it.
  if (const auto old = _eventsToListenTo.find(eventType); old != _eventsToListenTo.end() && _bus)
    _bus->removeDisplayEventListener(eventType, old->second);
  _eventsToListenTo[eventType] = listener;
  if (_bus) _bus->addDisplayEventListener(eventType, listener);
}

void MessagingView::onStepToNextMessageEventToListenToTriggered(platform::Event& /*event*/) { stepToNextMessage(); }

void MessagingView::clearEventsToListenTo() {
  if (_bus)
    for (const auto& [type, listener] : _eventsToListenTo) _bus->removeDisplayEventListener(type, listener);
  _eventsToListenTo.clear();
}

void MessagingView::addDisplayObjects(const std::vector<std::shared_ptr<platform::DisplayObject>>& objects,
                                      bool keepTouchable) {
  if (!_aboveScrim) return;
  for (const auto& object : objects) {
    // An object already lifted is skipped, since a second record would name this layer as its
    // parent.
    if (!object || object->parent() == _aboveScrim.get()) continue;
    auto* parent = object->parent();
    // Parent, index and touchable are noted before they change. The parent is held weakly, so a
    // borrowed object does not keep it alive.
    _lifted.push_back({object,
                       parent ? std::static_pointer_cast<platform::DisplayObjectContainer>(parent->sharedFromThis())
                              : nullptr,
                       parent ? parent->getChildIndex(object.get()) : -1, object->touchable()});
    // The matrix is taken under the old parent, so the object keeps its place on screen when it
    // moves.
    setTransform(*object, object->getTransformationMatrix(_aboveScrim.get()));
    _aboveScrim->addChild(object);
    if (!keepTouchable) object->setTouchable(false);
  }
}

void MessagingView::returnDisplayObjectsAboveScrimToParents() {
  // Newest first, so the indices fit again: with A lifted from index 2 and then its next sibling
  // B, by then also at 2, B returns to 2 and A pushes it to 3.
  for (auto it = _lifted.rbegin(); it != _lifted.rend(); ++it) {
    const auto& object = it->object;
    if (const auto parent = std::static_pointer_cast<platform::DisplayObjectContainer>(it->parent.lock())) {
      setTransform(*object, object->getTransformationMatrix(parent.get()));
      // The parent may have lost children meanwhile, so the index is capped at the end.
      parent->addChildAt(object, std::min(it->index, parent->numChildren()));
    } else {
      object->removeFromParent();
    }
    object->setTouchable(it->touchable);
  }
  _lifted.clear();
}

void MessagingView::showScrim(double alpha) {
  if (!_scrim) return;
  _tweens.killTweensOf(_scrim.get());
  _scrim->setAlpha(0);
  _scrim->setVisible(true);
  _tweens.to(_scrim, 0.4, {.properties = {{"alpha", alpha}}, .owner = weak_from_this()});
}

// With hide false the scrim stays visible at alpha 0; lifted objects go back either way.
void MessagingView::hideScrim(bool hide) {
  if (_scrim) {
    _tweens.killTweensOf(_scrim.get());
    _scrim->setAlpha(0);
    if (hide) _scrim->setVisible(false);
  }
  returnDisplayObjectsAboveScrimToParents();
}

void MessagingView::showCalloutArrowAt(double x, double y, double rotation) {
  if (_arrow) _arrow->showAt(x, y, rotation);
}

void MessagingView::hideCalloutArrow() {
  if (_arrow) _arrow->hide();
}

void MessagingView::showSpecialImageAt(const std::string& textureName, double x, double y) {
  removeSpecialImage();
  _specialImage = widget::centredImage(_textures.get(), textureName);
  _specialImage->setX(static_cast<float>(x));
  _specialImage->setY(static_cast<float>(y));
  addChild(_specialImage);
}

void MessagingView::removeSpecialImage() {
  if (!_specialImage) return;
  _specialImage->removeFromParent(true);
  _specialImage.reset();
}

void MessagingView::showNarratorBodyAt(double x, double y, const std::string& pose, double scale) {
  if (_narrator) _narrator->showBodyAt(x, y, pose, scale);
}

void MessagingView::hideNarratorBody() {
  if (_narrator) _narrator->hideBody();
}

void MessagingView::hideNarrator() {
  if (_narrator) _narrator->hide();
}

void MessagingView::hideSpeechText() {
  if (_narrator) _narrator->hideSpeechText();
}

// A non-empty event type also makes that event step to the next message.
void MessagingView::showSpeechAt(double x, double y, const std::string& text, const std::string& eventType) {
  if (!eventType.empty())
    addBranchingPath(eventType, [this](platform::Event& event) { onStepToNextMessageEventToListenToTriggered(event); });
  if (_narrator) _narrator->showSpeechAt(x, y, text, 0);
}

// Clears the screen but, unlike teardown(), keeps the parts and the touch listener for later
// messages.
void MessagingView::hideEverything() {
  hideCalloutArrow();
  hideScrim(true);
  hideNarratorBody();
  hideSpeechText();
  removeSpecialImage();
  clearEventsToListenTo();
}

void MessagingView::teardown() {
  _tweens.killDelayedCallsTo(this);
  // The delayed call that would lift the lock has just been killed, so it is lifted here.
  _canStepToNextMessage = true;
  if (_scrim) _tweens.killTweensOf(_scrim.get());
  clearEventsToListenTo();
  if (const auto layer = _touchLayer.lock(); layer && _touchListener)
    layer->removeEventListener(platform::TouchEvent::TOUCH, _touchListener);
  _touchListener.reset();
  _touchLayer.reset();
  _queuedSequenceNames.clear();
  if (_arrow) _arrow->destroy();
  _arrow.reset();
  if (_narrator) _narrator->destroy();
  _narrator.reset();
  // Borrowed objects go back before the layer that holds them is taken down.
  returnDisplayObjectsAboveScrimToParents();
  if (_aboveScrim) _aboveScrim->removeFromParent(true);
  _aboveScrim.reset();
  if (_scrim) _scrim->removeFromParent(true);
  _scrim.reset();
  removeSpecialImage();
}

void MessagingView::destroy() {
  const auto self = sharedFromThis();  // the parent may hold the last other reference
  teardown();
  removeFromParent(true);
  // Released after teardown(), which needs the bus to unregister its listeners.
  _bus.reset();
  _sounds.reset();
  _textures.reset();
}

}  // namespace pelloria
