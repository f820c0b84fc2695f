#pragma once

#include <memory>
#include <string>

#include "core/panels/IPanel.h"
#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IApplicationContext;
class IFSM;
class IFSMConfiguration;
class IFSMFactory;
class IPanelTransition;

// The base of every screen and popup. Made by the panel manager with the context alone, built
// inside initialize() before it enters the display tree, and closed in two steps: close() runs
// the hide transition, whose end sends "close" on the panel for the manager to detach it.
class Panel : public platform::Sprite, public IPanel {
 public:
  explicit Panel(const std::shared_ptr<IApplicationContext>& context);
  ~Panel() override;

  // The start sequence, run once; only the manager calls it.
  void initialize(const std::string& name, std::any data, int width, int height);
  // Only the manager calls it.
  void updateSizeInternal(int width, int height);

  const std::string& panelName() const override { return name(); }
  bool isInitialized() const override { return _initialized; }
  int layer() const override;
  const std::any& data() const override { return _data; }
  void setData(std::any data) override { _data = std::move(data); }
  int panelWidth() const override { return _width; }
  int panelHeight() const override { return _height; }
  void close() override;

  const std::shared_ptr<IFSM>& fsm() const { return _fsm; }

 protected:
  virtual std::shared_ptr<IFSMConfiguration> createFSMConfiguration();
  // The default reports the assets loaded at once.
  virtual void loadAssets();
  void assetsLoaded();
  virtual void open() {}
  virtual void updatePosition(int width, int height) {}
  virtual std::shared_ptr<IPanelTransition> createShowTransition();
  virtual std::shared_ptr<IPanelTransition> createHideTransition();
  virtual void doSceneShowing();
  virtual void doSceneHiding();

  // The context owns the manager that owns this panel: held weakly.
  std::shared_ptr<IApplicationContext> context() const { return _context.lock(); }

  std::weak_ptr<IApplicationContext> _context;
  std::shared_ptr<IFSM> _fsm;
  std::shared_ptr<IPanelTransition> _showTransition;
  std::shared_ptr<IPanelTransition> _hideTransition;
  std::shared_ptr<IFSMFactory> _fsmFactory;

 private:
  void onShowFinished();
  void onHideFinished();

  bool _initialized = false;
  std::any _data;
  int _width = 0;
  int _height = 0;
  platform::Listener _onShowFinished;
  platform::Listener _onHideFinished;
};

}  // namespace pelloria
