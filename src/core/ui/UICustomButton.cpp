/*
 * Runs a button whose looks are containers swapped inside one _contents sprite, with the label
 * above them. Touches arrive in onTouch(), where the press gesture decides the outcome: press()
 * shows the down look and scales _contents, reset() restores the up look, and a trigger dispatches
 * an event after the reset. The setters for the looks swap the visible one at once only if it
 * matches the current press state.
 */
#include "core/ui/UICustomButton.h"

#include <stdexcept>

#include "core/ModuleParameters.h"
#include "core/app/IApplicationContext.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

std::shared_ptr<UICustomButton> UICustomButton::create(std::string name,
                                                       const std::shared_ptr<IApplicationContext>& context,
                                                       std::shared_ptr<platform::DisplayObjectContainer> upState,
                                                       const std::string& text,
                                                       std::shared_ptr<platform::DisplayObjectContainer> downState,
                                                       std::shared_ptr<platform::DisplayObject> focusImage) {
  // Checked ahead of the constructor, whose initialisers already read the up state's size.
  if (!upState) throw std::invalid_argument(NO_UP_STATE);
  std::shared_ptr<UICustomButton> button(
      new UICustomButton(std::move(name), context, std::move(upState), std::move(downState), std::move(focusImage)));
  button->build(text);
  return button;
}

// Members are initialised in declaration order, so upState is copied into _upState before it may
// be moved into _downState. When both end up as one container, the 0.9 scale is what marks a
// press; a separate down state keeps full size.
UICustomButton::UICustomButton(std::string name, const std::shared_ptr<IApplicationContext>& context,
                               std::shared_ptr<platform::DisplayObjectContainer> upState,
                               std::shared_ptr<platform::DisplayObjectContainer> downState,
                               std::shared_ptr<platform::DisplayObject> focusImage)
    : Control(std::move(name), context, std::move(focusImage)),
      _upState(upState),
      _downState(downState ? std::move(downState) : std::move(upState)),
      _runtime(context ? ModuleParameters::stage(context->getInitParameters()) : nullptr),
      _label({0, 0, _upState->width(), _upState->height()}),
      _scaleWhenDown(_downState != _upState ? 1.0f : 0.9f) {}

void UICustomButton::build(const std::string& text) {
  addChild(_contents);
  show(_upState);
  setText(text);
  _onTouch = platform::makeListener(
      [this](platform::Event& event) { onTouch(static_cast<platform::TouchEvent&>(event)); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

void UICustomButton::show(const std::shared_ptr<platform::DisplayObjectContainer>& state) {
  if (_shown == state) return;
  if (_shown) _shown->removeFromParent();
  _shown = state;
  _contents->addChildAt(_shown, 0);  // below the text
}

// The offset is half of the size lost to scaling: at 0.9 and a width of 200 it is 10, so the
// contents span 10 to 190. show() comes first because the size is read from the state on display.
void UICustomButton::press() {
  show(_downState);
  _contents->setScale(_scaleWhenDown);
  // Shrinks about the centre.
  _contents->setX((1 - _scaleWhenDown) / 2 * _shown->width());
  _contents->setY((1 - _scaleWhenDown) / 2 * _shown->height());
}

void UICustomButton::reset() {
  _press.reset();
  show(_upState);
  _contents->setScale(1);
  _contents->setX(0);
  _contents->setY(0);
}

void UICustomButton::onTouch(platform::TouchEvent& event) {
  // Comes before the enabled check so that a disabled button still puts the default cursor back.
  if (const auto runtime = _runtime.lock())
    runtime->setCursor(_useHandCursor && _enabled && event.interactsWith(this) ? platform::IRuntime::Cursor::Hand
                                                                                 : platform::IRuntime::Cursor::Default);
  if (!_enabled) return;
  switch (_press.onTouch(*this, event)) {
    case platform::PressGesture::Outcome::Pressed:
      press();
      break;
    case platform::PressGesture::Outcome::Cancelled:
    case platform::PressGesture::Outcome::Released:
      reset();
      break;
    case platform::PressGesture::Outcome::Triggered:
      // Reset first, so listeners find the button up again.
      reset();
      dispatchEventWith(platform::Event::TRIGGERED, true);
      break;
    case platform::PressGesture::Outcome::None:
      break;
  }
}

// A real change also abandons a press in progress. The disabled alpha is read only at this moment.
void UICustomButton::setEnabled(bool value) {
  if (value == _enabled) return;
  _enabled = value;
  _contents->setAlpha(value ? 1 : _alphaWhenDisabled);
  reset();
}

void UICustomButton::setUpState(std::shared_ptr<platform::DisplayObjectContainer> state) {
  if (!state || state == _upState) return;
  _upState = std::move(state);
  // During a press the new look waits for reset() to show it.
  if (!_press.isDown()) show(_upState);
}

void UICustomButton::setDownState(std::shared_ptr<platform::DisplayObjectContainer> state) {
  if (!state || state == _downState) return;
  _downState = std::move(state);
  // The scale and offset set by press() stay as they are.
  if (_press.isDown()) show(_downState);
}

void UICustomButton::destroy() {
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  Control::destroy();
  if (const auto& field = _label.field()) field->dispose();
  dispose();
}

}  // namespace pelloria
