/*
 * Carries start-up from the stage to a running Application. onAddedToStage hooks up focus events,
 * sets the start-up check and waits for a stage size; initialize then builds the application, its
 * view and its configurator. Trouble reaches the stall handler by two ways: at once when the
 * application reports a stop, or from checkStartup at the time-out.
 */
#include "core/app/ApplicationStarter.h"

#include <utility>

#include "core/Logger.h"
#include "core/app/Application.h"
#include "core/app/IApplicationView.h"
#include "core/app/preloader/SoundManagerInitializationAction.h"
#include "core/game/IGame.h"

namespace pelloria {

ApplicationStarter::ApplicationStarter(std::shared_ptr<platform::IRuntime> runtime)
    : _runtime(std::move(runtime)),
      _preloaderActions{std::make_shared<SoundManagerInitializationAction>()},
      _activateListener(gameCall([](IGame& game) { game.resume(); })),
      _deactivateListener(gameCall([](IGame& game) { game.pause(); })) {}

// The application's panels and managers hold one another; only its teardown frees them.
ApplicationStarter::~ApplicationStarter() {
  // A non-zero id means the size poll is still running; the runtime would go on calling it.
  if (_stageSizeTimer) _runtime->clearTimer(_stageSizeTimer);
  if (_application) _application->destroy();
}

// Focus changes before the game exists change nothing.
template <class Call>
platform::Listener ApplicationStarter::gameCall(Call call) {
  // The game is looked up at each event, because the listeners are made in the constructor, before
  // there is an application.
  return platform::makeListener([this, call](platform::Event&) {
    if (_application && _application->game()) call(*_application->game());
  });
}

void ApplicationStarter::onAddedToStage() {
  _runtime->events().addEventListener(platform::Event::ACTIVATE, _activateListener);
  _runtime->events().addEventListener(platform::Event::DEACTIVATE, _deactivateListener);
  // The timer holds only a weak reference, so a pending time-out does not keep the starter alive.
  std::weak_ptr<ApplicationStarter> weak = weak_from_this();
  _runtime->setTimeout(STARTUP_TIMEOUT_MS, [weak] {
    if (const auto starter = weak.lock()) starter->checkStartup();
  });
  waitForStageSize();
}

void ApplicationStarter::waitForStageSize() {
  // A size that is already known starts the application within this call, without a timer.
  if (_runtime->stageWidth() != 0 && _runtime->stageHeight() != 0) {
    initialize();
    return;
  }
  std::weak_ptr<ApplicationStarter> weak = weak_from_this();
  _stageSizeTimer = _runtime->setInterval(1, [weak] {
    const auto starter = weak.lock();
    if (!starter || starter->_runtime->stageWidth() == 0 || starter->_runtime->stageHeight() == 0) return;
    // The stored id is zeroed before initialize runs, so the poll starts the application once and
    // the destructor has no timer left to clear.
    starter->_runtime->clearTimer(std::exchange(starter->_stageSizeTimer, 0));
    starter->initialize();
  });
}

void ApplicationStarter::initialize() {
  _application = std::make_shared<Application>();
  // A stopped preloader never goes on: say so at once instead of at the time-out.
  std::weak_ptr<ApplicationStarter> weak = weak_from_this();
  _application->setStallHandler([weak](const std::string& waitingFor) {
    const auto starter = weak.lock();
    if (!starter) return;
    Logger::log("--- Start-up stopped: " + waitingFor + " ---");
    if (starter->_stallHandler) starter->_stallHandler(waitingFor);
  });
  auto view = createApplicationView(getViewWidth(), getViewHeight());
  // The base class makes no view, so null is a valid result and is passed on as it is.
  if (view) view->initialize(_runtime);
  _application->initialize(std::move(view), createApplicationConfigurator());
}

std::string ApplicationStarter::startupWaitingFor() const {
  return _application ? _application->waitingFor() : "the stage size";
}

void ApplicationStarter::checkStartup() {
  const auto waitingFor = startupWaitingFor();
  // An empty text means the game runs, and the time-out passes silently.
  if (waitingFor.empty()) return;
  Logger::log("--- Start-up is still waiting for " + waitingFor + " ---");
  if (_stallHandler) _stallHandler(waitingFor);
}

}  // namespace pelloria
