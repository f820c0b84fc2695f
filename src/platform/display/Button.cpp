#include "platform/display/Button.h"

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace pelloria::platform {

std::shared_ptr<Button> Button::create(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState) {
  if (!upState) return nullptr;
  std::shared_ptr<Button> button(new Button(std::move(upState), std::move(downState)));
  button->build();
  return button;
}

Button::Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState)
    : _upState(std::move(upState)), _downState(std::move(downState)), _scaleWhenDown(_downState ? 1.0f : 0.9f) {
  setUseHandCursor(true);
}

void Button::build() {
  _background = Image::create(_upState);
  _contents = Sprite::create();
  _contents->addChild(_background);
  addChild(_contents);
  _touchListener = makeListener(
      [this](Event& event) {
        if (auto* touchEvent = dynamic_cast<TouchEvent*>(&event)) onTouch(*touchEvent);
      },
      weak_from_this());
  addEventListener(TouchEvent::TOUCH, _touchListener);
}

void Button::setEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  _contents->setAlpha(value ? 1.0f : _alphaWhenDisabled);
  resetContents();
}

void Button::setAlphaWhenDisabled(float value) {
  _alphaWhenDisabled = value;
  if (!_enabled) _contents->setAlpha(value);
}

void Button::setUpState(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  _upState = std::move(texture);
  if (!_isDown) _background->setTexture(_upState);
}

void Button::setDownState(std::shared_ptr<Texture> texture) {
  _downState = std::move(texture);
  if (_isDown) _background->setTexture(_downState ? _downState : _upState);
}

void Button::press() {
  if (_downState) _background->setTexture(_downState);
  _contents->setScale(_scaleWhenDown);
  // Shrinks about the centre.
  _contents->setX((1.0f - _scaleWhenDown) / 2.0f * _background->width());
  _contents->setY((1.0f - _scaleWhenDown) / 2.0f * _background->height());
  _isDown = true;
}

void Button::resetContents() {
  _isDown = false;
  _background->setTexture(_upState);
  _contents->setX(0);
  _contents->setY(0);
  _contents->setScale(1);
}

bool Button::isNear(float globalX, float globalY) {
  const Rectangle box = getBounds(nullptr);
  return globalX >= box.x - MAX_DRAG_DIST && globalY >= box.y - MAX_DRAG_DIST &&
         globalX <= box.right() + MAX_DRAG_DIST && globalY <= box.bottom() + MAX_DRAG_DIST;
}

namespace {

// Hidden by itself or by an ancestor.
bool shown(const DisplayObject& object) {
  for (const DisplayObject* node = &object; node; node = node->parent())
    if (!node->visible()) return false;
  return true;
}

}  // namespace

void Button::onTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(this);
  if (!_enabled || !touch || isDisposed()) return;
  switch (touch->phase()) {
    case TouchPhase::Began:
      if (!_isDown) press();
      break;
    case TouchPhase::Moved:
      if (_isDown && !isNear(touch->globalX(), touch->globalY())) resetContents();
      break;
    case TouchPhase::Ended:
      if (!_isDown) break;
      resetContents();
      if (shown(*this) && isNear(touch->globalX(), touch->globalY())) dispatchEventWith(Event::TRIGGERED, true);
      break;
    default:
      break;
  }
}

}  // namespace pelloria::platform
