#pragma once

#include <memory>

#include "core/panels/BasePopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IQorEventBus;
class QorTextField;

// "Return to Menu?": quit leads to level select (the level's life is forfeited, which the text
// says while lives count); cancel, the base's close button slot, lets the popup disappear.
class QuitConfirmPopup : public BasePopup {
 public:
  static constexpr const char* LIFE_WARNING = "Leaving now will cost 1 life.";

  using BasePopup::BasePopup;

  void destroy() override;

  const std::shared_ptr<QorTextField>& explanationText() const { return _explanationText; }
  const std::shared_ptr<platform::Button>& quitButton() const { return _quitButton; }

 protected:
  void loadAssets() override;
  void buildElements() override;

 private:
  std::shared_ptr<platform::Button> makeButton(const char* up, const char* down, const char* label, float x);
  void onQuit();

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<QorTextField> _headerLabel;
  std::shared_ptr<QorTextField> _explanationText;
  std::shared_ptr<platform::Button> _quitButton;
  platform::Listener _onQuit;
  platform::Listener _onCancel;  // the base's close handler, on the cancel button
};

}  // namespace pelloria
