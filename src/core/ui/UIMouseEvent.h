#pragma once

#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// A control's click, sent on the bus's native channel under the control's name.
class UIMouseEvent : public platform::Event {
 public:
  explicit UIMouseEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : platform::Event(std::move(type), bubbles, cancelable) {}

  std::string controlName;  // never set by the kit itself
};

}  // namespace pelloria
