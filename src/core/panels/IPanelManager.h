#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/panels/Dialog.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IApplicationContext;
class IPanel;
class Panel;

namespace platform {
class DisplayObjectContainer;
}

// Opens and closes the screens and popups by name in six layers over the display root. Sends
// PanelEvent "open" after a panel opened, "close" after one was detached and "closeEsc" before
// Escape closes a dialog.
class IPanelManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.panels::IPanelManager";

  using PanelFactory = std::function<std::shared_ptr<Panel>(const std::shared_ptr<IApplicationContext>&)>;

  // A panel, built and on top of its layer, or null: for an unknown name, or for a dialog that
  // waits for the open dialogs (also when it opens at once).
  virtual std::shared_ptr<IPanel> open(const std::string& name, std::any data = {}, bool reopenIfExists = true,
                                       int layer = -1, bool waitForDialogs = false, int timeOut = 0) = 0;
  virtual void closeByName(const std::string& name, bool all = false) = 0;
  virtual void close(const std::shared_ptr<IPanel>& panel) = 0;
  virtual void bringPanelToFront(const std::string& name) = 0;
  virtual void bringPanelToBack(const std::string& name) = 0;
  virtual void updateSize(int width, int height) = 0;
  // The open panels of that name in opening order; nothing when none is open.
  virtual std::optional<std::vector<std::shared_ptr<IPanel>>> getPanel(const std::string& name) const = 0;
  virtual void closeAllDialog() = 0;
  // Keeps the container and the size and adds the layers to the container, bottom to top:
  // background, panel, dialog, popup, popup message, top.
  virtual void setDisplayContainer(const std::shared_ptr<platform::DisplayObjectContainer>& container, int width,
                                   int height) = 0;

  // The first class registered under a name stays.
  template <std::derived_from<Panel> T>
    requires std::constructible_from<T, const std::shared_ptr<IApplicationContext>&>
  void registerPanel(const std::string& name) {
    registerFactory(
        name, [](const std::shared_ptr<IApplicationContext>& context) { return std::make_shared<T>(context); },
        std::is_base_of_v<Dialog, T>);
  }

 protected:
  virtual void registerFactory(const std::string& name, PanelFactory factory, bool isDialog) = 0;
};

}  // namespace pelloria
