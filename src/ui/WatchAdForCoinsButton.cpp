/*
 * Builds a button face with a header, a coin amount with its icon and a footer, all laid out from
 * the face's size around its centre, and reports a touch as an event on itself. Whether an ad is
 * available is settled in initialize: without one the widget is dimmed and gets no touch listener,
 * so it sends no click.
 */
#include "ui/WatchAdForCoinsButton.h"

#include <string>

#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace pelloria {

namespace {

constexpr float TEXT_HEIGHT = 60;

}  // namespace

void WatchAdForCoinsButton::initialize(const CommonManagers& managers, bool adAvailable) {
  _adAvailable = adAvailable;
  const auto& textures = *managers.textureManager();
  _button = widget::centredButton(textures, "watchAdForCoinsButton_up", "watchAdForCoinsButton_down");
  // Without a face the layout goes on with a size of 0 instead of reading a null button.
  const float width = _button ? _button->width() : 0;
  const float height = _button ? _button->height() : 0;
  if (_button) addChild(_button);
  auto header = widget::label(width, TEXT_HEIGHT, HEADER, FontTypes::PLAIN, 32, "right");
  // Puts the right edge of the right-aligned box at 0.43 of the width: for 300 the box runs from
  // -171 to 129.
  header->setX(0.43f * width - width);
  header->setY(-0.18f * height - TEXT_HEIGHT / 2);
  addChild(header);
  auto coins = widget::label(width, TEXT_HEIGHT, std::to_string(GameProperties::HARD_CURRENCY_EARN_FOR_OPT_IN_AD),
                             FontTypes::PLAIN, 45, "left");
  coins->setX(-0.4f * width);
  coins->setY(-0.15f * height - TEXT_HEIGHT / 2);
  widget::addWithShadow(*this, coins, 0, 4);
  auto coin = widget::centredImage(&textures, "currencyIcon");
  coin->setScale(0.87f);
  coin->setTouchable(false);
  const auto drawn = coins->textBounds();
  // The icon follows the drawn digits, not their wide box, so it stays close to any amount. With
  // the label at -120, digits 50 wide from 0 and a coin 40 wide, its centre is at -44. The coin is
  // scaled beforehand because its width enters here.
  coin->setX(coins->x() + (drawn ? drawn->x + drawn->width : 0) + 6 + coin->width() / 2);
  coin->setY(-0.15f * height);
  addChild(coin);
  const float footerWidth = 0.68f * width;
  _footerText = widget::label(footerWidth, 36, adAvailable ? FOOTER : FOOTER_UNAVAILABLE, FontTypes::PLAIN_SMALL, 26,
                              "center", "bottom");
  _footerText->setColor(0x000000);
  _footerText->setAlpha(0.8f);
  _footerText->setAutoScale(true);
  _footerText->setX(-footerWidth / 2);
  // The bottom of the 36 pixel box, where the text is aligned, lands at 0.36 of the height below
  // the centre.
  _footerText->setY(0.36f * height - 36);
  addChild(_footerText);
  if (!adAvailable) {
    setAlpha(0.7f);
    if (_button) {
      // The face's alpha multiplies with the widget's, so it is drawn at 0.35 while the texts keep
      // more contrast.
      _button->setEnabled(false);
      _button->setAlpha(0.5f);
    }
    return;
  }
  auto icon = widget::centredImage(&textures, "adAvailableIcon");
  icon->setTouchable(false);
  // Stands outside the face, 8 pixels beyond its right edge.
  icon->setX(width / 2 + 8 + icon->width() / 2);
  addChild(icon);
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

void WatchAdForCoinsButton::onTouch(platform::Event& event) {
  if (!widget::touchBeganOn(event, this)) return;
  GameEvent clicked(GameEvent::WATCH_AD_FOR_COINS_BUTTON_CLICKED, GameEvent::ButtonPress{shared_from_this()});
  dispatchEvent(clicked);
}

void WatchAdForCoinsButton::dispose() {
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  Sprite::dispose();
}

}  // namespace pelloria
