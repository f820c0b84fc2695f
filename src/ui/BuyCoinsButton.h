#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
}

class CommonManagers;
class QorTextField;

// One coin pack of the shop: its coins and its fixed dollar price. A touch that begins on it
// reports "buyCoinsButtonClicked" {button} on the widget itself; the shop decides the rest.
class BuyCoinsButton : public platform::Sprite {
 public:
  static std::shared_ptr<BuyCoinsButton> create() { return std::shared_ptr<BuyCoinsButton>(new BuyCoinsButton()); }

  // The pack index runs from 0 to 3.
  void initialize(const CommonManagers& managers, int packIndex);
  void dispose() override;

  const std::string& storeItemID() const { return _storeItemID; }
  int coinValue() const;
  double priceAmount() const;
  const std::shared_ptr<QorTextField>& coinsText() const { return _coinsText; }
  const std::shared_ptr<QorTextField>& priceText() const { return _priceText; }

 protected:
  BuyCoinsButton() = default;

 private:
  void onTouch(platform::Event& event);

  int _purchaseOptionIndex = 0;
  std::string _storeItemID;
  std::shared_ptr<platform::Button> _button;
  std::shared_ptr<QorTextField> _coinsText;
  std::shared_ptr<QorTextField> _priceText;
  platform::Listener _onTouch;
};

}  // namespace pelloria
