#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// A panel's show or hide animation; it dispatches its finished event on itself when it ends.
class IPanelTransition : public platform::EventDispatcher {
 public:
  virtual void start() = 0;
};

}  // namespace pelloria
