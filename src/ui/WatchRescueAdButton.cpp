/*
 * Lays a message and a footer over a centred button graphic and turns a touch that begins on the
 * widget into a request to play the stored ad type on the event bus. initialize has to come first,
 * since it fills in the ad type, the bus and the listener used afterwards.
 */
#include "ui/WatchRescueAdButton.h"

#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/TouchEvent.h"

namespace pelloria {

void WatchRescueAdButton::initialize(const CommonManagers& managers, std::string adType, const std::string& message) {
  _adType = std::move(adType);
  _eventBus = managers.eventBus();
  _button = widget::centredButton(*managers.textureManager(), "watchAdForCoinsButton_up", "watchAdForCoinsButton_down");
  const float width = _button ? _button->width() : 0;
  const float height = _button ? _button->height() : 0;
  if (_button) addChild(_button);
  // With a height of 200 this is -130, 30 above the button's top edge at -100.
  const float messageY = -height / 2 - 0.15f * height;
  _messageText = widget::label(width, height, message, FontTypes::PLAIN, 40);
  _messageText->setX(-width / 2);
  _messageText->setY(messageY);
  widget::addWithShadow(*this, _messageText, 2, 4);
  _footerText = widget::label(width, height, FOOTER, FontTypes::PLAIN, 26, "center", "bottom");
  _footerText->setColor(0x000000);
  _footerText->setAlpha(0.8f);
  _footerText->setX(-width / 2);
  _footerText->setY(0.4f * height - height);
  addChild(_footerText);
  // The weak handle only locks while a shared_ptr owns the widget, as create() arranges.
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

void WatchRescueAdButton::onTouch(platform::Event& event) {
  if (!widget::touchBeganOn(event, this)) return;
  GameFlowEvent attempt(GameFlowEvent::ATTEMPT_TO_PLAY_AD, false, GameFlowEvent::AdRequest{_adType});
  _eventBus->dispatchDisplayEvent(attempt);
}

void WatchRescueAdButton::dispose() {
  // Unsubscribing first keeps a touch from reaching onTouch once the bus pointer is empty.
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  _eventBus.reset();
  Sprite::dispose();
}

}  // namespace pelloria
