/*
 * Wraps a platform button in a Control: build() makes the inner button, styles its label and
 * forwards its triggered event to onButtonClicked(). The accessors pass through to that button, or
 * fall back to fixed values when there is none. A collider adds a touch gate that runs ahead of
 * the button and switches it on or off by where the touch lies. Gate and listener both call back
 * into this object, so destroy() detaches them before Control::destroy() runs.
 */
#include "core/ui/UIButton.h"

#include "core/ui/CircleCollider.h"
#include "platform/display/Button.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace pelloria {

std::shared_ptr<UIButton> UIButton::create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                           std::shared_ptr<platform::Texture> upTexture,
                                           std::shared_ptr<platform::Texture> downTexture,
                                           const std::optional<UITextFormat>& format,
                                           std::shared_ptr<platform::DisplayObject> focusImage) {
  // A shared_ptr must own the control before build() runs, because weak_from_this() is still empty
  // inside the constructor.
  std::shared_ptr<UIButton> control(new UIButton(std::move(name), context, std::move(focusImage)));
  control->build(std::move(upTexture), std::move(downTexture), format);
  return control;
}

UIButton::UIButton(std::string name, const std::shared_ptr<IApplicationContext>& context,
                   std::shared_ptr<platform::DisplayObject> focusImage)
    : Control(std::move(name), context, std::move(focusImage)) {}

void UIButton::build(std::shared_ptr<platform::Texture> up, std::shared_ptr<platform::Texture> down,
                     const std::optional<UITextFormat>& format) {
  _button = platform::Button::create(std::move(up), std::move(down));
  if (!_button) return;  // no up texture: nothing to press
  if (format) {
    _button->setText(format->text);
    auto& label = _button->label();
    label.setFontName(format->fontName);
    label.setFontSize(static_cast<float>(format->fontSize));
    label.setFontColor(format->color);
    label.setFontBold(format->bold);
  }
  _onTriggered = platform::makeListener([this](platform::Event& event) { onButtonClicked(event); }, weak_from_this());
  _button->addEventListener(platform::Event::TRIGGERED, _onTriggered);
  addChild(_button);
}

std::string UIButton::text() const { return _button ? _button->text() : ""; }
void UIButton::setText(const std::string& value) {
  if (_button) _button->setText(value);
}
bool UIButton::enabled() const { return _button && _button->enabled(); }
void UIButton::setEnabled(bool value) {
  if (_button) _button->setEnabled(value);
}
float UIButton::alphaWhenDisabled() const { return _button ? _button->alphaWhenDisabled() : 0.5f; }
void UIButton::setAlphaWhenDisabled(float value) {
  if (_button) _button->setAlphaWhenDisabled(value);
}
const std::shared_ptr<platform::Texture>& UIButton::upState() const {
  // The result is a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<platform::Texture> none;
  return _button ? _button->upState() : none;
}
void UIButton::setUpState(std::shared_ptr<platform::Texture> texture) {
  if (_button) _button->setUpState(std::move(texture));
}

void UIButton::addCircleCollider(double radius) { addCustomCollider(std::make_shared<CircleCollider>(radius)); }

// The collider sits at the middle of the control as measured now; a later change of size does not
// move it. A null collider or a missing button leaves everything as it was.
void UIButton::addCustomCollider(std::shared_ptr<BaseCollider> collider) {
  if (!_button || !collider) return;
  _collider = std::move(collider);
  _collider->x = width() / 2;
  _collider->y = height() / 2;
  _button->setAlphaWhenDisabled(1);  // a touch outside looks the same
  _button->setUseHandCursor(false);
  // Decided before the button acts on the touch, so a touch inside presses at once.
  _button->setTouchGate([this](const platform::TouchEvent& event) { gateByCollider(event); });
}

// The point tested is the touch's offset from the collider's centre in global coordinates. With
// the centre at (250, 120), a touch at (260, 115) is tested as (10, -5). An event without touches
// leaves the last result in place.
void UIButton::gateByCollider(const platform::Event& event) {
  const auto& touches = static_cast<const platform::TouchEvent&>(event).touches();
  if (touches.empty() || !_collider) return;
  const auto centre = localToGlobal({static_cast<float>(_collider->x), static_cast<float>(_collider->y)});
  const auto& touch = touches.front();
  const bool hit = _collider->hitTestPoint({touch.globalX() - centre.x, touch.globalY() - centre.y});
  _button->setUseHandCursor(hit);
  _button->setEnabled(hit);
}

void UIButton::destroy() {
  removeChildren();
  if (_button) {
    // Needs _onTriggered, so it comes before the reset below.
    _button->removeEventListener(platform::Event::TRIGGERED, _onTriggered);
    // The gate holds a bare this pointer and must not outlast the control.
    _button->setTouchGate(nullptr);
  }
  _onTriggered.reset();
  Control::destroy();
}

// Rebuilds the control from the label's current settings and the up texture; no down texture is
// passed, and a control without a button yields null.
std::shared_ptr<Control> UIButton::clone(const std::shared_ptr<IApplicationContext>& context, bool deep) {
  if (!_button) return nullptr;
  auto& label = _button->label();
  auto copy = create(name(), context, _button->upState(), nullptr,
                     UITextFormat(0, 0, text(), label.fontName(), label.fontSize(), label.fontColor(), label.hAlign(),
                                  label.fontBold()));
  shallowCopy(*this, *copy);
  if (deep) deepCopy(*this, *copy, context);
  return copy;
}

}  // namespace pelloria
