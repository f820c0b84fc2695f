#pragma once

#include <memory>

#include "core/panels/BasePopup.h"

namespace pelloria {

class BuyMovesButton;
class CoinsDisplay;
class IQorEventBus;
class QorTextField;
class WatchRescueAdButton;

// "Out of Moves!" over the play screen, with what the level's goals still miss and one offer to
// go on, chosen once as it builds: a rescue ad for two moves when one is ready, else three
// moves for coins beside the player's coins. Its close declines going on: the play screen ends
// the level as lost and the end-of-level popup opens over it while this one disappears.
class OutOfMovesPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Out of Moves!";

  using BasePopup::BasePopup;

  void destroy() override;

  const std::shared_ptr<QorTextField>& headerLabel() const { return _headerLabel; }
  const std::shared_ptr<QorTextField>& failureExplanation() const { return _failureExplanation; }
  const std::shared_ptr<WatchRescueAdButton>& rescueAdButton() const { return _rescueAdButton; }
  const std::shared_ptr<CoinsDisplay>& coinsDisplay() const { return _coinsDisplay; }
  const std::shared_ptr<BuyMovesButton>& buyMovesButton() const { return _buyMovesButton; }

 protected:
  void loadAssets() override;
  void buildElements() override;
  void onCloseButtonClicked() override;

 private:
  void buildOffer();

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<QorTextField> _headerLabel;
  std::shared_ptr<QorTextField> _failureExplanation;
  std::shared_ptr<WatchRescueAdButton> _rescueAdButton;
  std::shared_ptr<CoinsDisplay> _coinsDisplay;
  std::shared_ptr<BuyMovesButton> _buyMovesButton;
};

}  // namespace pelloria
