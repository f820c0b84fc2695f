/*
 * Names the events that pass between the sound manager, its clips and their channels, and wraps a
 * name in a platform event. The manager sends the volume and mute changes; a channel sends
 * COMPLETE once when it ends.
 */
#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// The sound clips' events; they carry nothing but their type.
class SoundClipEvent : public platform::Event {
 public:
  static constexpr const char* LOADED = "sce.loaded";
  static constexpr const char* VOLUME_CHANGED = "sce.volchanged";
  static constexpr const char* MUTE_CHANGED = "sce.mutechanged";
  static constexpr const char* TYPE_OFF = "sce.typeoff";
  static constexpr const char* TYPE_ON = "sce.typeon";
  static constexpr const char* COMPLETE = "sce.complete";
  static constexpr const char* LOOP = "sce.loop";

  explicit SoundClipEvent(std::string type, bool bubbles = false, const std::any& data = {})
      : Event(std::move(type), bubbles) {}
};

}  // namespace pelloria
