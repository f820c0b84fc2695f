#pragma once

#include <any>
#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// What the level-select screen and the messaging overlay tell each other.
class GameMessagingEvent : public platform::Event {
 public:
  static constexpr const char* LEVEL_SELECTED = "levelSelected";
  static constexpr const char* LEVEL_SELECT_GO_TO_PAGE = "levelSelectGoToPage";
  static constexpr const char* LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING = "levelSelectCurrentPageFinishTweening";

  // Data of LEVEL_SELECT_GO_TO_PAGE; no delay means 0.
  struct GoToPage {
    int page = 0;
    std::optional<double> delay;
  };

  explicit GameMessagingEvent(std::string type, std::any data = {}, bool bubbles = false)
      : platform::Event(std::move(type), bubbles, false, std::move(data)) {}
};

}  // namespace pelloria
