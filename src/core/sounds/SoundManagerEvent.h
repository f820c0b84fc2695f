#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// The sound manager's events; none carries a ratio or a pack number.
class SoundManagerEvent : public platform::Event {
 public:
  static constexpr const char* INITIALIZED = "soundmanagerevent.initialized";
  static constexpr const char* LOADING_PROGRESS = "soundmanagerevent.loading_progress";
  static constexpr const char* OTHER_SOUND_LOADED = "otherSoundLoaded";
  static constexpr const char* SOUNDS_PACK_LOADED = "soundPackLoaded";

  explicit SoundManagerEvent(std::string type, bool bubbles = false, const std::any& data = {})
      : Event(std::move(type), bubbles) {}
};

}  // namespace pelloria
