#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
}

class CommonManagers;
class IQorEventBus;
class ISoundManager;
class QorTextField;

// The offer of a few moves for coins. Its trigger disables it and asks the store manager;
// it takes presses again only when that purchase failed, so a second tap before or after a
// sale cannot spend the coins twice.
class BuyMovesButton : public platform::Sprite {
 public:
  static std::shared_ptr<BuyMovesButton> create(const CommonManagers& managers, int numMoves, int cost);

  void dispose() override;

  const std::shared_ptr<platform::Button>& button() const { return _button; }
  const std::shared_ptr<QorTextField>& amountText() const { return _amountText; }
  const std::shared_ptr<QorTextField>& costText() const { return _costText; }

 protected:
  BuyMovesButton(int numMoves, int cost) : _numMoves(numMoves), _cost(cost) {}

 private:
  void build(const CommonManagers& managers);
  void onTriggered();

  const int _numMoves;
  const int _cost;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<platform::Button> _button;
  std::shared_ptr<QorTextField> _amountText;
  std::shared_ptr<QorTextField> _nameText;
  std::shared_ptr<QorTextField> _costText;
  platform::Listener _onTriggered;
  platform::Listener _onFailed;
};

}  // namespace pelloria
