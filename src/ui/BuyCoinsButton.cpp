/*
 * Builds a shop button for one coin pack, showing the amount, a coin and the price, and turns a
 * touch on it into a GameEvent. The pack index chosen in initialize() selects the amount, the
 * price and the store item alike, so the three tables must keep the same order. The button only
 * announces the press; the purchase is left to whoever listens.
 */
#include "ui/BuyCoinsButton.h"

#include <algorithm>

#include "constants/FontTypes.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/common/StringUtility.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "events/CoinPackPurchase.h"
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace pelloria {

namespace {

constexpr float TEXT_HEIGHT = 60;

}  // namespace

void BuyCoinsButton::initialize(const CommonManagers& managers, int packIndex) {
  // An index outside the list falls back to the nearest pack. The price and store item tables are
  // read with the same index, so they must be at least as long as the values.
  _purchaseOptionIndex = std::clamp(packIndex, 0, static_cast<int>(GameProperties::HARD_CURRENCY_PURCHASE_VALUES.size()) - 1);
  _storeItemID = CoinPackPurchase::STORE_ITEM_COINPACKS[_purchaseOptionIndex];
  const auto& textures = *managers.textureManager();
  _button = widget::centredButton(textures, "buyCoinsButton_up", "buyCoinsButton_down");
  // Without a button image the width is 0 and the texts are still laid out, around the middle.
  const float width = _button ? _button->width() : 0;
  if (_button) addChild(_button);
  _coinsText = widget::label(width, TEXT_HEIGHT, StringUtility::addCommas(coinValue()), FontTypes::PLAIN, 45, "left");
  _coinsText->setX(-0.4f * width);
  _coinsText->setY(2 - TEXT_HEIGHT / 2);
  widget::addWithShadow(*this, _coinsText, 0, 4);
  auto coin = widget::centredImage(&textures, "currencyIcon");
  coin->setTouchable(false);
  const auto drawn = _coinsText->textBounds();
  // The coin is placed by its centre, so half its width is added to leave 10 pixels after the
  // drawn digits, however long the number is.
  coin->setX(_coinsText->x() + (drawn ? drawn->x + drawn->width : 0) + 10 + coin->width() / 2);
  coin->setY(2);
  addChild(coin);
  _priceText = widget::label(width, TEXT_HEIGHT, "$" + StringUtility::numberToString(priceAmount()), FontTypes::PLAIN, 30);
  _priceText->setColor(0x000000);
  _priceText->setAlpha(0.9f);
  // This centres the label's box a third of the width right of the middle: for a width of 300 it
  // starts at -51 and its centre is at 99.
  _priceText->setX(0.33f * width - width / 2);
  _priceText->setY(-TEXT_HEIGHT / 2);
  addChild(_priceText);
  // The listener is kept in a field because dispose() must pass the same one to remove it.
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

int BuyCoinsButton::coinValue() const { return GameProperties::HARD_CURRENCY_PURCHASE_VALUES[_purchaseOptionIndex]; }

double BuyCoinsButton::priceAmount() const { return GameProperties::HARD_CURRENCY_PURCHASE_PRICES[_purchaseOptionIndex]; }

void BuyCoinsButton::onTouch(platform::Event& event) {
  if (!widget::touchBeganOn(event, this)) return;
  GameEvent clicked(GameEvent::BUY_COINS_BUTTON_CLICKED,
                    GameEvent::ButtonPress{shared_from_this()});
  dispatchEvent(clicked);
}

void BuyCoinsButton::dispose() {
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  Sprite::dispose();
}

}  // namespace pelloria
