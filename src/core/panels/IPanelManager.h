#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class DisplayObjectContainer;
}

namespace pelloria {

// Opens and closes the screens and popups by name in six layers over the display root.
class IPanelManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.panels::IPanelManager";

  // Keeps the container and the size and adds the layers to the container, bottom to top:
  // background, panel, dialog, popup, popup message, top.
  virtual void setDisplayContainer(const std::shared_ptr<platform::DisplayObjectContainer>& container, int width,
                                   int height) = 0;
};

}  // namespace pelloria
