/*
 * Builds the offer of extra moves and runs its press cycle. The factory lays out the picture, the
 * texts and the coin, then wires two listeners: a press locks the button and sends the attempt on
 * the bus, and the failure event unlocks it. Nothing here unlocks it after a success, so one
 * widget serves one sale.
 */
#include "ui/BuyMovesButton.h"

#include <string>

#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"

namespace pelloria {

namespace {

constexpr float TEXT_HEIGHT = 60;
constexpr float COST_WIDTH = 80;
constexpr float COST_HEIGHT = 50;

}  // namespace

std::shared_ptr<BuyMovesButton> BuyMovesButton::create(const CommonManagers& managers, int numMoves, int cost) {
  auto button = std::shared_ptr<BuyMovesButton>(new BuyMovesButton(numMoves, cost));
  // Runs after the constructor because weak_from_this() is empty until a shared pointer owns the
  // object, and the listeners need it.
  button->build(managers);
  return button;
}

// The texts ride on the button, so they shrink with it while it is pressed.
void BuyMovesButton::build(const CommonManagers& managers) {
  _eventBus = managers.eventBus();
  _soundManager = managers.soundManager();
  setScale(0.9f);
  const auto& textures = *managers.textureManager();
  _button = widget::centredButton(textures, "buyMovesButton_up", "buyMovesButton_down");
  if (!_button) return;
  addChild(_button);
  const float width = _button->width();
  const float height = _button->height();
  _amountText = widget::label(width, TEXT_HEIGHT, "+" + std::to_string(_numMoves), FontTypes::WITH_SHADOW, 38, "left",
                              "bottom");
  _amountText->setX(24);
  // On a button 100 high the box starts at 0.8 * 100 - 60 = 20 and ends at 80, where the
  // bottom-aligned text sits.
  _amountText->setY(0.8f * height - TEXT_HEIGHT);
  _button->addChild(_amountText);
  // The box is as wide as the button, so only the drawn bounds tell where the number ends and "
  // moves" can begin.
  const auto drawn = _amountText->textBounds();
  _nameText = widget::label(width, TEXT_HEIGHT, " moves", FontTypes::WITH_SHADOW_SMALL, 26, "left", "bottom");
  _nameText->setX(_amountText->x() + (drawn ? drawn->x + drawn->width : 0));
  _nameText->setY(_amountText->y() - 2);
  _button->addChild(_nameText);
  _costText = widget::label(COST_WIDTH, COST_HEIGHT, std::to_string(_cost), FontTypes::WITH_SHADOW_SMALL, 36, "right");
  _costText->setX(width - 19 - COST_WIDTH);
  _costText->setY(18);
  _button->addChild(_costText);
  auto coin = widget::centredImage(&textures, "currencyIcon");
  coin->setScale(0.7f);
  coin->setTouchable(false);
  // The cost is right-aligned, so its first digit moves left as it grows; the coin is placed from
  // that digit.
  const auto price = _costText->textBounds();
  coin->setX(_costText->x() + (price ? price->x : 0) - coin->width() / 2 - 2);
  coin->setY(_costText->y() + COST_HEIGHT / 2);
  _button->addChild(coin);
  const std::weak_ptr<const void> owner = weak_from_this();
  _onTriggered = platform::makeListener([this](platform::Event&) { onTriggered(); }, owner);
  _onFailed = platform::makeListener([this](platform::Event&) { _button->setEnabled(true); }, owner);
  _button->addEventListener(platform::Event::TRIGGERED, _onTriggered);
  _eventBus->addDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_FAILED, _onFailed);
}

void BuyMovesButton::onTriggered() {
  if (!_button->enabled()) return;
  // Locked before the dispatch: a failure answered inside it unlocks the button, and the reverse
  // order would then leave it locked.
  _button->setEnabled(false);
  if (_soundManager) _soundManager->playSound("ButtonClick");
  // Sent last: the store manager answers inside it and the popup may close.
  _eventBus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_ATTEMPT);
}

void BuyMovesButton::dispose() {
  // Both removals come before the bus pointer is dropped, as the second one needs it.
  if (_button) _button->removeEventListener(platform::Event::TRIGGERED, _onTriggered);
  if (_eventBus) _eventBus->removeDisplayEventListener(GameEvent::BUY_EXTRA_MOVES_FAILED, _onFailed);
  _eventBus.reset();
  _soundManager.reset();
  Sprite::dispose();
}

}  // namespace pelloria
