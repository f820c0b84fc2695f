#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/app/preloader/IApplicationPreloaderAction.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

class Application;
class IApplicationConfigurator;
class IApplicationView;

// The root object: once on the stage it turns the runtime's activate and deactivate into
// resume and pause of the game, waits for the stage to have a size and then starts the
// Application with the view and the configurator its subclass makes.
class ApplicationStarter : public std::enable_shared_from_this<ApplicationStarter> {
 public:
  using StallHandler = std::function<void(const std::string& waitingFor)>;
  static constexpr double STARTUP_TIMEOUT_MS = 10000;

  explicit ApplicationStarter(std::shared_ptr<platform::IRuntime> runtime);
  virtual ~ApplicationStarter();

  // The runtime shows the root object: the road begins.
  void onAddedToStage();

  // The road has no time limit of its own. After STARTUP_TIMEOUT_MS on the runtime's clock
  // without a running game, what it still waits for is logged and handed to the handler.
  void setStallHandler(StallHandler handler) { _stallHandler = std::move(handler); }
  // Empty once the game runs.
  std::string startupWaitingFor() const;

  const std::shared_ptr<Application>& application() const { return _application; }
  const PreloaderActions& getPreloaderActions() const { return _preloaderActions; }

 protected:
  virtual std::shared_ptr<IApplicationView> createApplicationView(int width, int height) { return nullptr; }
  virtual std::shared_ptr<IApplicationConfigurator> createApplicationConfigurator() { return nullptr; }
  virtual int getViewWidth() const { return 300; }
  virtual int getViewHeight() const { return 300; }

  const std::shared_ptr<platform::IRuntime>& runtime() const { return _runtime; }

 private:
  void initialize();
  void waitForStageSize();
  void checkStartup();
  template <class Call>
  platform::Listener gameCall(Call call);

  std::shared_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<Application> _application;
  PreloaderActions _preloaderActions;
  platform::IRuntime::TimerId _stageSizeTimer = 0;
  platform::Listener _activateListener;
  platform::Listener _deactivateListener;
  StallHandler _stallHandler;
};

}  // namespace pelloria
