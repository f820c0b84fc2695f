#pragma once

#include <memory>

#include "platform/events/Listener.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

class ISoundManager;
class IStorageManager;
namespace platform {
class Button;
}

// The effects mute as two buttons at one spot, the one of the current state showing. A press
// plays the click, flips the effects mute (the music is of that sound type too), stores it as
// "isMuted" (1 or 0) for the next start and shows the other button.
class MuteToggle {
 public:
  MuteToggle(std::shared_ptr<platform::Button> muted, std::shared_ptr<platform::Button> unmuted,
             std::shared_ptr<ISoundManager> sounds, std::shared_ptr<IStorageManager> storage);

  void destroy();

  const std::shared_ptr<platform::Button>& mutedButton() const { return _muted; }
  const std::shared_ptr<platform::Button>& unmutedButton() const { return _unmuted; }

 private:
  void onPress();
  void show();

  std::shared_ptr<platform::Button> _muted;
  std::shared_ptr<platform::Button> _unmuted;
  std::shared_ptr<ISoundManager> _sounds;
  std::shared_ptr<IStorageManager> _storage;
  platform::OwnerToken _token;
  platform::Listener _onPress;
};

}  // namespace pelloria
