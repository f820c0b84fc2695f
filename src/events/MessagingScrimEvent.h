#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// Asks the screen under the messaging overlay to lift the objects the type names at once.
class MessagingScrimEvent : public platform::Event {
 public:
  static constexpr const char* FIRST_BONUS_LEVEL_BUTTON = "firstBonusLevelButton";
  static constexpr const char* EARLY_LEVEL_SELECT_BUTTONS = "earlyLevelSelectButtons";
  static constexpr const char* EARLIEST_HATLESS_LEVEL_BUTTON = "earliestHatlessLevelButton";

  explicit MessagingScrimEvent(std::string type, std::any data = {}, bool bubbles = false)
      : platform::Event(std::move(type), bubbles, false, std::move(data)) {}
};

}  // namespace pelloria
