#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/ApplicationMainLoop.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IApplicationConfigurator;
class IApplicationContext;
class IApplicationPreloadManager;
class IApplicationView;
class IGame;

// The start-up road from the view to a running game, and the main loop that drives the game:
// the display tree, the context and its modules, the file manager's root path, the preloader,
// the panel manager's display container, the game object, the loop. Each step runs from the
// callback of the one before; nothing is retried. Until the game starts (or the preloader
// stops) the runtime's frames run back to back.
class Application : public std::enable_shared_from_this<Application> {
 public:
  static constexpr const char* GAME_PARAM_APPCONTEXT = "game.parameter.appContext";
  static constexpr const char* GAME_PARAM_DISPLAY_ROOT = "game.parameter.displayRoot";

  // Copied from the configurator's main-loop settings by initialize(); the title screen scales
  // its per-step animation by SKIP_TIME.
  static inline int TICKS_PER_SECOND = 30;
  static inline int SKIP_TIME = 33;

  Application();
  ~Application();

  // The only entry: the rest of the road runs from callbacks. Refused (through ErrorLog) with a
  // missing argument, or while another Application's view is alive.
  void initialize(std::shared_ptr<IApplicationView> view, std::shared_ptr<IApplicationConfigurator> configurator);
  void destroy();

  const std::shared_ptr<IApplicationView>& view() const { return _view; }
  const std::shared_ptr<IGame>& game() const { return _game; }
  const std::shared_ptr<IApplicationContext>& context() const { return _context; }
  // What the road waits for ("the display tree", "module X", "the preloader"); empty once the
  // game runs.
  std::string waitingFor() const;
  // Called with what the road waits for when it can never go on (preloading stopped).
  void setStallHandler(std::function<void(const std::string& waitingFor)> handler) {
    _stallHandler = std::move(handler);
  }

 private:
  enum class RoadStep { Idle, Display, Modules, Preloading, Running };

  void handleDisplayInitializationComplete();
  void initializeApplicationContext();
  void onContextInitialized();
  void startPreloading();
  void onPreloadComplete();
  void onPreloadFailed(const platform::Event& event);
  void createGame();
  void startGame();
  void runFramesAtOnce(bool on);
  void onFrameTick();
  std::string pendingModules() const;

  std::shared_ptr<IApplicationView> _view;
  std::shared_ptr<IApplicationConfigurator> _configurator;
  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<IApplicationPreloadManager> _preloaderManager;
  std::shared_ptr<IGame> _game;
  std::optional<ApplicationMainLoop> _loop;
  RoadStep _step = RoadStep::Idle;
  platform::Listener _displayListener;
  platform::Listener _contextListener;
  platform::Listener _preloadListener;
  platform::Listener _preloadErrorListener;
  std::string _preloadFailure;
  std::function<void(const std::string&)> _stallHandler;
};

}  // namespace pelloria
