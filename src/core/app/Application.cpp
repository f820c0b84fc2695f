/*
 * Takes the application from a bare view to a running game through a chain of event callbacks.
 * _step records the stage reached, and waitingFor() turns it into text when a start hangs. Each
 * callback first removes the listener that brought it there, then begins the next stage. The view
 * supplies the runtime and display, the configurator supplies modules, parameters, preloader and
 * game, and the context joins them. destroy() takes it all down and copes with a start that
 * stopped part way.
 */
#include "core/app/Application.h"

#include "core/ErrorLog.h"
#include "core/JoinTexts.h"
#include "core/Logger.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ApplicationContextEvent.h"
#include "core/app/CommonContextParams.h"
#include "core/app/IApplicationConfigurator.h"
#include "core/app/IApplicationView.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/app/preloader/ApplicationPreloaderView.h"
#include "core/app/preloader/IApplicationPreloadManager.h"
#include "core/assets/IFileManager.h"
#include "core/game/IGame.h"
#include "core/modules/IModule.h"
#include "core/modules/IModuleInfo.h"
#include "core/modules/ModuleState.h"
#include "core/panels/IPanelManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NativeContainer.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

// One live application per process: its view is the class-wide mark.
std::weak_ptr<IApplicationView>& runningView() {
  // A weak pointer, so the mark clears itself once the last owner lets the view go; no explicit
  // reset is needed.
  static std::weak_ptr<IApplicationView> view;
  return view;
}

// The folder of the application's own files, ending with "/". The runtime gives a plain path,
// not a URL, so there are no escapes to decode.
std::string applicationBaseUrl(const platform::IRuntime& runtime) {
  const auto folder = runtime.applicationDirectory();
  // An empty folder stays empty, since adding the slash would turn it into the file system's root;
  // "/opt/game" becomes "/opt/game/".
  return folder.empty() ? std::string() : folder + "/";
}

}  // namespace

// The listeners are made once and kept as members because removal needs the same listener object
// that was added.
Application::Application()
    : _displayListener(platform::makeListener([this](platform::Event&) { handleDisplayInitializationComplete(); })),
      _contextListener(platform::makeListener([this](platform::Event&) { onContextInitialized(); })),
      _preloadListener(platform::makeListener([this](platform::Event&) { onPreloadComplete(); })),
      _preloadErrorListener(platform::makeListener([this](platform::Event& event) { onPreloadFailed(event); })) {}

Application::~Application() = default;

void Application::initialize(std::shared_ptr<IApplicationView> view,
                             std::shared_ptr<IApplicationConfigurator> configurator) {
  // Both refusals come before any member is set, so a rejected call leaves the application as it
  // was.
  if (!view || !configurator) {
    ErrorLog::add("Application was initialized with empty params");
    return;
  }
  if (!runningView().expired()) {
    ErrorLog::add("Application was initialized again. Application can be initialized only once.");
    return;
  }
  _view = std::move(view);
  runningView() = _view;
  _configurator = std::move(configurator);
  const auto& loopParams = _configurator->getMainLoopParameters();
  TICKS_PER_SECOND = loopParams.ticksPerSecond();
  SKIP_TIME = loopParams.skipTime();
  // The loop is built here but started only in startGame(), so loading time does not count as game
  // time.
  _loop.emplace(loopParams);
  _step = RoadStep::Display;
  runFramesAtOnce(true);
  // Added before initializeDisplay() so that a COMPLETE sent during that call is not missed.
  _view->addEventListener(platform::Event::COMPLETE, _displayListener);
  _view->initializeDisplay();
}

void Application::handleDisplayInitializationComplete() {
  // Removed first, so a later COMPLETE from the view cannot build a second context.
  _view->removeEventListener(platform::Event::COMPLETE, _displayListener);
  initializeApplicationContext();
}

void Application::initializeApplicationContext() {
  _step = RoadStep::Modules;
  _context = std::make_shared<ApplicationContext>();
  // Must come before the resolver lookup below: no module is initialized yet, and the provider is
  // the context's fallback for services.
  _context->setRealizationProvider(_configurator->getRealizationProvider());
  for (const auto& module : _configurator->getApplicationModules()) _context->addModule(module);
  if (const auto resolver = _context->getRealization<IScreenResolutionResolver>()) resolver->setStage(_view->nativeStage());
  // This is the configurator's own dictionary, not a copy, so the stage and render context written
  // here reach the modules through the context's initialize().
  const auto& params = _configurator->getModulesParameteres();
  (*params)[CommonContextParams::PARAM_STAGE] = _view->nativeStage();
  (*params)[CommonContextParams::PARAM_RENDER_CONTEXT] = _view->renderContext();
  // The listener goes on before initialize(), because the modules may all finish within that call.
  _context->addEventListener(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED, _contextListener);
  _context->initialize(params);
}

void Application::onContextInitialized() {
  _context->removeEventListener(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED, _contextListener);
  // The root path is set once the modules are up and before preloading, so the preloader's files
  // resolve against the application's folder.
  if (const auto fileManager = _context->getRealization<IFileManager>())
    fileManager->setRootPath(applicationBaseUrl(*_view->nativeStage()));
  startPreloading();
}

void Application::startPreloading() {
  _step = RoadStep::Preloading;
  _preloaderManager = _configurator->getPreloadManager(_context);
  // Both outcomes are listened to before the preloader starts, so an early end or error is still
  // heard.
  _preloaderManager->addEventListener(platform::Event::COMPLETE, _preloadListener);
  _preloaderManager->addEventListener(platform::Event::ERROR, _preloadErrorListener);
  if (auto* nativeList = _view->nativeDisplayList()) nativeList->addChild(_preloaderManager->getView());
  _preloaderManager->initialize();
}

void Application::onPreloadFailed(const platform::Event& event) {
  // The pointer cast gives null when the event carries no string, and the general text "an asset"
  // stands in.
  const auto* why = std::any_cast<std::string>(&event.data());
  _preloadFailure = why ? *why : std::string("an asset");
  // Preloading has stopped, so frames return to normal pace. _step stays at Preloading, which lets
  // waitingFor() name the failure to the stall handler.
  runFramesAtOnce(false);
  if (_stallHandler) _stallHandler(waitingFor());
}

void Application::onPreloadComplete() {
  _preloaderManager->removeEventListener(platform::Event::COMPLETE, _preloadListener);
  _preloaderManager->removeEventListener(platform::Event::ERROR, _preloadErrorListener);
  // The manager is destroyed but not yet released: createGame() still asks it for the loading
  // view.
  _preloaderManager->destroy();
  createGame();
  startGame();
}

void Application::createGame() {
  Logger::log("--- Game instance creation started ---");
  // The view is held in a local pointer, so it outlasts the reset of the manager below.
  const auto progressView = _preloaderManager->getView();
  progressView->removeFromParent();
  progressView->destroy();
  _preloaderManager.reset();
  // Done before the game is created, so panels already have their container and size when the
  // game's constructor or start() asks for them.
  if (const auto panels = _context->getRealization<IPanelManager>())
    panels->setDisplayContainer(_view->displayView(), _view->stageWidth(), _view->stageHeight());
  ParameterDictionary gameParams;
  gameParams[GAME_PARAM_APPCONTEXT] = _context;
  gameParams[GAME_PARAM_DISPLAY_ROOT] = _view->displayView();
  _game = _configurator->createGame(gameParams);
  Logger::log("--- Game instance creation finished ---");
}

void Application::startGame() {
  Logger::log("--- Game is starting now ---");
  // destroy() clears the frame step only in this state, so it is set before the step is installed.
  _step = RoadStep::Running;
  runFramesAtOnce(false);  // the title is drawn this frame: from the next one on, frames keep time
  const auto& runtime = _view->nativeStage();
  // The loop takes the current time as its start before any frame can reach it.
  _loop->start(runtime->now());
  // weak_from_this() is empty unless a shared_ptr owns this object, so the application must be
  // created through one.
  runtime->setFrameStep(platform::IRuntime::FramePhase::GameLoop, [this] { onFrameTick(); }, weak_from_this());
  if (_game) _game->start();
}

// Nothing the player watches keeps time on the road: the loading picture's bar follows the
// preloader, so its steps need not wait for the screen's refresh.
void Application::runFramesAtOnce(bool on) {
  // initialize() calls this before the display is set up, so a view without a stage is passed
  // over.
  if (const auto& runtime = _view->nativeStage()) runtime->setBackToBack(on);
}

void Application::onFrameTick() {
  // createGame() may return null, as the base configurator's does; frames then pass without
  // touching the loop.
  if (_game) _loop->onFrameTick(_view->nativeStage()->now(), *_game);
}

std::string Application::waitingFor() const {
  switch (_step) {
    case RoadStep::Idle: return "the application's start";
    case RoadStep::Display: return "the display tree";
    case RoadStep::Modules: return pendingModules();
    // _preloadFailure is filled only by onPreloadFailed(), so an empty one means the preloader has
    // not reported an error.
    case RoadStep::Preloading: return _preloadFailure.empty() ? "the preloader" : "the preloader, stopped at " + _preloadFailure;
    case RoadStep::Running: return {};
  }
  return {};
}

// Names only the modules that are initializing now; with none in that state it falls back to "the
// modules". Those not yet begun are left out.
std::string Application::pendingModules() const {
  std::vector<std::string> pending;
  for (const auto& module : _configurator->getApplicationModules())
    if (module && module->getModuleInfo()->getModuleState()->state() == ModuleState::STATE_INITIALIZING)
      pending.push_back(module->getModuleInfo()->getName());
  return pending.empty() ? "the modules" : "module " + joinTexts(pending, ",");
}

void Application::destroy() {
  // The context goes first, while the view and the game still exist for modules that use them as
  // they shut down.
  if (_context) _context->destroy();
  if (_view) {
    runFramesAtOnce(false);
    // An empty function replaces the frame step, so no tick reaches the game once it is destroyed
    // below.
    if (_step == RoadStep::Running) _view->nativeStage()->setFrameStep(platform::IRuntime::FramePhase::GameLoop, {});
    _view->dispose();
  }
  if (_game) _game->destroy();
  _context.reset();
  // Dropping the view also frees the one-application mark, provided no one else still holds it.
  _view.reset();
  _game.reset();
}

}  // namespace pelloria
