/*
 * Turns touches on a button into a pressed or resting look and a bubbling triggered event. build()
 * nests the background image in a contents sprite, and the listener hands touches to the press
 * gesture, whose outcome picks between press() and resetContents(). Scaling and dimming are
 * applied to the contents sprite, so the button's own transform and alpha stay free for its owner.
 */
#include "platform/display/Button.h"

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace pelloria::platform {

std::shared_ptr<Button> Button::create(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState) {
  if (!upState) return nullptr;
  std::shared_ptr<Button> button(new Button(std::move(upState), std::move(downState)));
  // Runs only once a shared_ptr owns the button: inside the constructor weak_from_this(), which
  // build() needs for the listener, would still be empty.
  button->build();
  return button;
}

// The scale tests the member, not the moved-from parameter, so _downState must stay declared
// before _scaleWhenDown.
Button::Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState)
    : _upState(std::move(upState)), _downState(std::move(downState)), _scaleWhenDown(_downState ? 1.0f : 0.9f) {
  setUseHandCursor(true);
}

void Button::build() {
  _background = Image::create(_upState);
  _label.setBounds({0, 0, _background->width(), _background->height()});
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

void Button::setText(const std::string& value) { _label.setText(*_contents, value); }

void Button::setEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  _contents->setAlpha(value ? 1.0f : _alphaWhenDisabled);
  // Disabling during a press has to restore the look here, because onTouch() ignores the later
  // release.
  resetContents();
}

void Button::setAlphaWhenDisabled(float value) {
  _alphaWhenDisabled = value;
  if (!_enabled) _contents->setAlpha(value);
}

void Button::setUpState(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  _upState = std::move(texture);
  // While pressed the new texture waits until resetContents() shows it.
  if (!_press.isDown()) _background->setTexture(_upState);
}

void Button::setDownState(std::shared_ptr<Texture> texture) {
  _downState = std::move(texture);
  if (_press.isDown()) _background->setTexture(_downState ? _downState : _upState);
}

void Button::press() {
  if (_downState) _background->setTexture(_downState);
  _contents->setScale(_scaleWhenDown);
  // Shrinks about the centre.
  _contents->setX((1.0f - _scaleWhenDown) / 2.0f * _background->width());
  // At scale 0.9 a background 100 high moves down by 0.05 * 100 = 5. Its height is measured inside
  // the contents sprite, so the scale just set does not shrink it.
  _contents->setY((1.0f - _scaleWhenDown) / 2.0f * _background->height());
}

void Button::resetContents() {
  _press.reset();
  _background->setTexture(_upState);
  _contents->setX(0);
  _contents->setY(0);
  _contents->setScale(1);
}

void Button::onTouch(TouchEvent& event) {
  if (_touchGate) _touchGate(event);
  // Tested after the gate has run, so a gate that disables or disposes the button stops this very
  // touch.
  if (!_enabled || isDisposed()) return;
  switch (_press.onTouch(*this, event)) {
    case PressGesture::Outcome::Pressed:
      press();
      break;
    case PressGesture::Outcome::Cancelled:
    case PressGesture::Outcome::Released:
      resetContents();
      break;
    case PressGesture::Outcome::Triggered:
      // Resetting before the dispatch lets handlers find the button up, and nothing here touches
      // the look after a handler may have changed or disposed it.
      resetContents();
      dispatchEventWith(Event::TRIGGERED, true);
      break;
    case PressGesture::Outcome::None:
      break;
  }
}

}  // namespace pelloria::platform
