#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/panels/IPanelManager.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IApplicationContext;

// The panel manager. A panel is in the open list from before its build to after its
// disposal; a panel whose build throws leaves the list again.
class PanelManager : public IPanelManager {
 public:
  static constexpr int BACKGROUND = 1;
  static constexpr int PANEL = 2;
  static constexpr int DIALOG = 3;
  static constexpr int POPUP = 4;
  static constexpr int POPUP_MESSAGE = 5;
  static constexpr int TOP = 6;

  // A dialog waiting for the open dialogs to close. The time-out is kept and not acted on.
  struct DialogRequest {
    std::string namePanel;
    std::any data;
    bool reopenIfExists = true;
    int layer = -1;
    int timeOutOpenDialog = 0;
    int time = 0;
  };

  explicit PanelManager(const std::shared_ptr<IApplicationContext>& context);
  ~PanelManager() override;

  std::shared_ptr<IPanel> open(const std::string& name, std::any data = {}, bool reopenIfExists = true, int layer = -1,
                               bool waitForDialogs = false, int timeOut = 0) override;
  void closeByName(const std::string& name, bool all = false) override;
  void close(const std::shared_ptr<IPanel>& panel) override;
  void bringPanelToFront(const std::string& name) override;
  void bringPanelToBack(const std::string& name) override;
  void updateSize(int width, int height) override;
  std::optional<std::vector<std::shared_ptr<IPanel>>> getPanel(const std::string& name) const override;
  void closeAllDialog() override;
  void setDisplayContainer(const std::shared_ptr<platform::DisplayObjectContainer>& container, int width,
                           int height) override;

  // The layer container of that number, null for any other number.
  std::shared_ptr<platform::DisplayObjectContainer> layer(int number) const;
  int width() const { return _width; }
  int height() const { return _height; }
  const std::deque<DialogRequest>& dialogQueue() const { return _dialogQueue; }

 protected:
  void registerFactory(const std::string& name, PanelFactory factory, bool isDialog) override;

 private:
  struct Registration {
    PanelFactory factory;
    bool isDialog = false;
  };

  std::shared_ptr<IPanel> openNow(const std::string& name, std::any data, bool reopenIfExists, int layer);
  void closePanel(const std::shared_ptr<Panel>& panel);
  void onPanelClosed(Panel* panel);
  void onKeyUp(platform::Event& event);
  void checkDialogs();
  std::vector<std::shared_ptr<Panel>> openNamed(const std::string& name) const;
  std::vector<std::shared_ptr<Panel>>::iterator findOpen(const Panel* panel);
  std::shared_ptr<platform::DisplayObjectContainer> layerFor(const Panel& panel, int layer) const;

  // The context owns this manager through its module: held weakly.
  std::weak_ptr<IApplicationContext> _context;
  std::array<std::shared_ptr<platform::DisplayObjectContainer>, TOP> _layers;
  std::shared_ptr<platform::DisplayObjectContainer> _container;
  int _width = 0;
  int _height = 0;
  std::map<std::string, Registration, std::less<>> _registry;
  std::vector<std::shared_ptr<Panel>> _open;
  std::map<const Panel*, platform::Listener> _closeListeners;
  std::deque<DialogRequest> _dialogQueue;
  platform::Listener _onKeyUp;
};

}  // namespace pelloria
