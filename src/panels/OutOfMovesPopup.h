#pragma once

#include <memory>

#include "core/panels/BasePopup.h"

namespace pelloria {

class IQorEventBus;
class QorTextField;

// "Out of Moves!" over the play screen, with what the level's goals still miss. Its close
// declines going on: the play screen ends the level as lost and the end-of-level popup opens
// over it while this one disappears. The offers to go on come later.
class OutOfMovesPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Out of Moves!";

  using BasePopup::BasePopup;

  void destroy() override;

  const std::shared_ptr<QorTextField>& headerLabel() const { return _headerLabel; }
  const std::shared_ptr<QorTextField>& failureExplanation() const { return _failureExplanation; }

 protected:
  void loadAssets() override;
  void buildElements() override;
  void onCloseButtonClicked() override;

 private:
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<QorTextField> _headerLabel;
  std::shared_ptr<QorTextField> _failureExplanation;
};

}  // namespace pelloria
