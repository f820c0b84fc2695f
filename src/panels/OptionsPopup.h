#pragma once

#include <memory>

#include "core/panels/BasePopup.h"
#include "panels/MuteToggle.h"
#include "platform/events/Listener.h"

namespace pelloria {

class QorTextField;

// The pause popup over the play screen: resume, sound on and off (stored as "isMuted"), and
// the way to the quit confirmation. It opens and closes nothing itself: its controls send flow
// events to the screen director.
class OptionsPopup : public BasePopup {
 public:
  using BasePopup::BasePopup;

  void destroy() override;

  const std::shared_ptr<platform::Button>& resumeButton() const { return _resumeButton; }
  const std::shared_ptr<platform::Button>& menuButton() const { return _menuButton; }
  const std::shared_ptr<platform::Button>& muteButtonMuted() const { return _muteToggle->mutedButton(); }
  const std::shared_ptr<platform::Button>& muteButtonUnmuted() const { return _muteToggle->unmutedButton(); }

 protected:
  void buildElements() override;

 private:
  std::shared_ptr<platform::Button> makeButton(const char* up, const char* down, float x);
  void onMenu();
  void onResume();
  void send(const char* type);

  std::shared_ptr<QorTextField> _header;
  std::shared_ptr<platform::Button> _resumeButton;
  std::unique_ptr<MuteToggle> _muteToggle;
  std::shared_ptr<platform::Button> _menuButton;
  platform::Listener _onMenu;
  platform::Listener _onResume;
};

}  // namespace pelloria
