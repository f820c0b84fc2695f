/*
 * Runs the preload as a chain of stages: shared list, shared assets, platform list, platform
 * assets, actions, complete. Each of the first four is a batch whose end event comes back to
 * onBatchEnded, which uses _stage to choose the next one; the actions then run one after another
 * through runNextAction and onActionEnded. A failure in the first three stages ends in stop and an
 * ERROR event, while failed platform assets or actions are logged and passed over. The manager
 * stays registered with the runtime's frame events from initialize until destroy.
 */
#include "core/app/preloader/ApplicationPreloadManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/ModuleParameters.h"
#include "core/animation/ISkeletalAnimationManager.h"
#include "core/app/IApplicationContext.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/app/preloader/ApplicationPreloaderActionEvent.h"
#include "core/app/preloader/ApplicationPreloaderView.h"
#include "core/assets/BatchResourceLoader.h"
#include "core/assets/FileInfo.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/ILoader.h"
#include "core/assets/IResourceManager.h"
#include "core/assets/ITextureManager.h"
#include "core/assets/Resource.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

// Without a context or a stage the view is made with size 0 by 0.
std::shared_ptr<ApplicationPreloaderView> makeView(const std::shared_ptr<IApplicationContext>& context) {
  const auto stage = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr;
  return ApplicationPreloaderView::create(stage ? stage->stageWidth() : 0, stage ? stage->stageHeight() : 0);
}

// The sum is capped at 1 so that the share left for the assets, 1 minus this weight, never falls
// below zero: weights 0.7 and 0.5 count as 1.
double actionsWeight(const PreloaderActions& actions) {
  double sum = 0;
  for (const auto& action : actions)
    if (action) sum += action->getProgressWeight();
  return std::min(sum, 1.0);
}

// Why a member failed, as far as its loader can tell.
std::string reasonOf(const std::shared_ptr<IResource>& member) {
  // A null member or one of another class fails the cast and gets the general text below.
  if (const auto resource = std::dynamic_pointer_cast<Resource>(member); resource && resource->loader())
    return resource->loader()->lastError();
  return "the file could not be read";
}

}  // namespace

ApplicationPreloadManager::ApplicationPreloadManager(std::shared_ptr<IApplicationContext> context,
                                                     PreloaderActions actions)
    : _context(std::move(context)),
      _screenResolver(_context ? _context->getRealization<IScreenResolutionResolver>() : nullptr),
      _preloaderView(makeView(_context)),
      _actions(std::move(actions)),
      _summaryActionsLoadingWeight(actionsWeight(_actions)),
      _runtime(_context ? ModuleParameters::stage(_context->getInitParameters()) : nullptr),
      _actionListener(platform::makeListener([this](platform::Event& event) { onActionEnded(event); })),
      _batchCompleteListener(platform::makeListener([this](platform::Event&) { onBatchEnded(false); })),
      _batchErrorListener(platform::makeListener([this](platform::Event&) { onBatchEnded(true); })),
      _frameListener(platform::makeListener([this](platform::Event&) { traceBatchProgress(); })) {}

// The runtime holds the interval, so it has to be cancelled here if no stage has done so.
ApplicationPreloadManager::~ApplicationPreloadManager() { stopTimer(); }

// Replaces the first placeholder only; a value without one comes back unchanged.
std::string ApplicationPreloadManager::substituteIndex(std::string value, int index) {
  if (const auto at = value.find(SUBST_TEXTURES_SUBFOLDER_INDEX); at != std::string::npos)
    value.replace(at, std::char_traits<char>::length(SUBST_TEXTURES_SUBFOLDER_INDEX), std::to_string(index));
  return value;
}

void ApplicationPreloadManager::initialize() {
  reportProgress(0);
  // The start time from which finish works out the total duration it logs.
  _initializationTime = _runtime ? _runtime->now() : 0;
  if (_runtime) _runtime->events().addEventListener(platform::Event::FRAME_TICK, _frameListener);
  _skeletalAnimationManager = _context->getRealization<ISkeletalAnimationManager>();
  _fileManager = _context->getRealization<IFileManager>();
  _textureManager = _context->getRealization<ITextureManager>();
  _resourceManager = _context->getRealization<IResourceManager>();
  if (_textureManager) _textureManager->pauseCreateTextures(false);
  loadListFile(Stage::SharedList, ASSETS_FOLDER);
}

// Loads a batch of one file, the list itself; loadAssets later fetches it from the file manager
// under the same name.
void ApplicationPreloadManager::loadListFile(Stage stage, const std::string& folder) {
  // Set before load, since onBatchEnded decides by _stage what has just ended.
  _stage = stage;
  _folder = folder;
  _batchLoader = std::make_shared<BatchResourceLoader>(_resourceManager);
  _batchLoader->add(_fileManager->createFileFromFileInfo(FileInfo(folder + ASSETS_CONFIG_FILE)));
  // Both listeners go on before load, so that a batch ending inside that call is heard too.
  _batchLoader->addEventListener(platform::Event::COMPLETE, _batchCompleteListener);
  _batchLoader->addEventListener(platform::Event::ERROR, _batchErrorListener);
  _batchLoader->load();
}

// Expects the folder's list file to have been loaded by the stage before. It reads the list, fills
// a new batch from its entries and loads that, with the progress timer running meanwhile.
void ApplicationPreloadManager::loadAssets(Stage stage, const std::string& folder) {
  _stage = stage;
  startTimer();
  _batchLoader = std::make_shared<BatchResourceLoader>(_resourceManager);
  const std::string listName = folder + ASSETS_CONFIG_FILE;
  const auto list = _fileManager->getFile(listName);
  // Without a resolver the texture subfolder index is 1.
  const int index = _screenResolver ? _screenResolver->getAssetsSubFolderIndexForTextures() : 1;
  // A file that is not found is read as empty text.
  const AssetList read = readAssetList(list ? list->content().text() : std::string(), index);
  if (!read.error.empty()) {
    // The platform's assets are optional: a list that cannot be parsed is logged and the actions
    // follow at once.
    if (stage == Stage::PlatformAssets) {
      Logger::log("--- The platform asset list is refused:", listName, read.error);
      return finishAssets();
    }
    // stop leaves the timer alone, so it must end here, or progress reports would go on after the
    // ERROR event.
    stopTimer();
    return stop("shared assets: " + listName + ": " + read.error);
  }
  for (const AssetEntry& entry : read.entries) addEntry(*_batchLoader, entry);
  _batchLoader->addEventListener(platform::Event::COMPLETE, _batchCompleteListener);
  _batchLoader->addEventListener(platform::Event::ERROR, _batchErrorListener);
  // Tied to the shared stage because loadAssets runs again for the platform, which would prepare
  // each action twice.
  if (stage == Stage::SharedAssets) prepareActions();
  _batchLoader->load();
}

void ApplicationPreloadManager::prepareActions() {
  for (const auto& action : _actions)
    if (action) action->prepare(_context);
}

// Turns the list's XML into entries without loading anything. A parse error is returned in the
// error field with no entries, and the caller decides whether it is fatal.
ApplicationPreloadManager::AssetList ApplicationPreloadManager::readAssetList(std::string_view text, int index) {
  AssetList list;
  auto parsed = platform::xml::parse(text);
  if (!parsed.ok()) {
    list.error = parsed.error;
    return list;
  }
  const pugi::xml_node root = platform::xml::elementAt(*parsed.document, 0);
  for (const pugi::xml_node& node : platform::xml::elements(root)) {
    // A missing attribute becomes an empty string, and the placeholder in a present one becomes
    // the index, such as "2" for 2.
    const auto attribute = [&](const char* name) {
      return substituteIndex(platform::xml::attributeText(node, name).value_or(""), index);
    };
    AssetEntry entry;
    entry.type = node.attribute("type").as_string();
    if (entry.type == "file") {
      entry.path = attribute("path");
    } else if (entry.type == "font") {
      entry.config = attribute("config");
    } else if (entry.type == "texture" || entry.type == "animation") {
      entry.image = attribute("image");
      entry.config = attribute("config");
      entry.name = attribute("name");
      entry.skeleton = attribute("skeleton");
    } else {
      // An unknown type is left out without an error, so the rest of the list still loads.
      continue;
    }
    list.entries.push_back(std::move(entry));
  }
  return list;
}

// readAssetList lets only four types through, so the last branch is always an animation. Textures
// and animations are left out when their manager is absent, and the batch goes on without them.
void ApplicationPreloadManager::addEntry(BatchResourceLoader& batch, const AssetEntry& entry) {
  if (entry.type == "file" || entry.type == "font") {
    batch.add(_fileManager->createFileFromFileInfo(FileInfo(entry.type == "file" ? entry.path : entry.config)));
  } else if (entry.type == "texture") {
    if (_textureManager) batch.add(_textureManager->createTextureAtlasFromUrl(entry.image, entry.config));
  } else if (_skeletalAnimationManager) {
    batch.add(_skeletalAnimationManager->createLibraryFromUrls(entry.name, entry.image, entry.config, entry.skeleton));
  }
}

void ApplicationPreloadManager::onBatchEnded(bool failed) {
  // The local copy keeps the batch alive while its own event is being handled, because the next
  // stage replaces _batchLoader.
  const auto batch = _batchLoader;
  // Taken off first, so that a second event from this batch cannot move the chain on twice.
  batch->removeEventListener(platform::Event::COMPLETE, _batchCompleteListener);
  batch->removeEventListener(platform::Event::ERROR, _batchErrorListener);
  const std::string failedPath = failed ? batch->failedPath() : std::string();
  const std::string reason = failed ? reasonOf(batch->getResourceLoadeded(failedPath)) : std::string();
  switch (_stage) {
    case Stage::SharedList:
      Logger::log("--- Preloader: shared asset list", failed ? "failed" : "loaded");
      if (failed) return stop("the shared asset list: " + failedPath + ": " + reason);
      return loadAssets(Stage::SharedAssets, ASSETS_FOLDER);
    case Stage::SharedAssets:
      Logger::log("--- Preloader: shared assets", failed ? "failed" : "loaded");
      // Ends the timer for both outcomes; a platform batch has this done by finishAssets.
      stopTimer();
      if (failed) return stop("shared assets: " + failedPath + ": " + reason);
      return loadListFile(Stage::PlatformList, PLATFORM_SPECIFIC_ASSETS_ROOT_FOLDER);
    case Stage::PlatformList:
      Logger::log("--- Preloader: platform asset list", failed ? "failed" : "loaded");
      if (failed) return stop("the platform asset list: " + failedPath + ": " + reason);
      return loadAssets(Stage::PlatformAssets, PLATFORM_SPECIFIC_ASSETS_ROOT_FOLDER);
    case Stage::PlatformAssets:
      Logger::log("--- Preloader: platform assets", failed ? "failed, going on without " + failedPath : "loaded");
      return finishAssets();
    // The action and complete stages have no batch to end.
    default:
      return;
  }
}

// Reached from a loaded, a failed or a refused platform stage alike, so it stops the timer itself.
void ApplicationPreloadManager::finishAssets() {
  stopTimer();
  _stage = Stage::Actions;
  // Sets the bar to where the actions begin, whatever the timer last reported: with action weights
  // 0.1 and 0.2 it stands at 0.7, and the actions then take it to 0.8 and 1.
  _preloadingProgressValue = 1 - _summaryActionsLoadingWeight;
  reportProgress(_preloadingProgressValue);
  if (_textureManager)
    Logger::log("--- Preloader: texture estimate", _textureManager->sizeTextures(), "of the budget",
                _textureManager->maxGpuMemorySize(), "; GPU bytes held", _textureManager->gpuBytesHeld());
  runNextAction();
}

// Moves to the next action that is not null, starts it and returns; onActionEnded calls this again
// when it ends. When none is left, the preload finishes.
void ApplicationPreloadManager::runNextAction() {
  for (++_currentActionIdx; _currentActionIdx < static_cast<int>(_actions.size()); ++_currentActionIdx) {
    // A copy of the pointer, so the action outlives its own execute even if destroy clears the
    // list meanwhile.
    const auto action = _actions[static_cast<std::size_t>(_currentActionIdx)];
    if (!action) continue;
    // Listening starts before execute, so an action that ends within the call still moves the
    // chain on.
    listenTo(*action, true);
    action->execute(_context);
    return;
  }
  finish();
}

void ApplicationPreloadManager::listenTo(IApplicationPreloaderAction& action, bool on) {
  for (const char* type :
       {ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED, ApplicationPreloaderActionEvent::EVENT_ACTION_FAILED}) {
    if (on)
      action.addEventListener(type, _actionListener);
    else
      action.removeEventListener(type, _actionListener);
  }
}

// Both outcomes add the action's weight and go on to the next one; a failure differs only in being
// logged.
void ApplicationPreloadManager::onActionEnded(platform::Event& event) {
  auto* action = dynamic_cast<IApplicationPreloaderAction*>(event.currentTarget());
  if (!action) return;
  // Each action counts once: a repeated report would add its weight again and skip ahead in the
  // list.
  listenTo(*action, false);
  if (event.type() == ApplicationPreloaderActionEvent::EVENT_ACTION_FAILED)
    Logger::log("-- preloader action failed" + action->getId());
  _preloadingProgressValue += action->getProgressWeight();
  reportProgress(_preloadingProgressValue);
  runNextAction();
}

void ApplicationPreloadManager::finish() {
  _stage = Stage::Complete;
  Logger::log("--- Preloader: complete in ms", _runtime ? _runtime->now() - _initializationTime : 0.0);
  // Full progress goes out before COMPLETE, so listeners see the bar at 1 before they take over.
  reportProgress(1);
  dispatchEventWith(platform::Event::COMPLETE);
}

// Ends the chain simply by starting no further stage. The reason is stored before the event, so a
// listener finds it there as well as in the event's data.
void ApplicationPreloadManager::stop(const std::string& why) {
  _failure = why;
  Logger::log("--- Preloader stopped at", why);
  dispatchEventWith(platform::Event::ERROR, false, why);
}

// One value goes to the log, the preloader view and the PROGRESS listeners. The time logged is the
// gap since the previous report, so _time is updated only after the log line.
void ApplicationPreloadManager::reportProgress(double value) {
  const double now = _runtime ? _runtime->now() : 0;
  Logger::log("--- Preloader progress", value, "after ms", now - _time);
  _time = now;
  if (_preloaderView) _preloaderView->progress(value);
  dispatchEventWith(PROGRESS, false, value);
}

// Does nothing without a runtime or while a timer is running; an id of 0 stands for no timer.
void ApplicationPreloadManager::startTimer() {
  if (!_runtime || _timer != 0) return;
  // A weak reference, so the interval does not keep the manager alive; a tick after its end finds
  // null and does nothing.
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  _timer = _runtime->setInterval(PROGRESS_TIMER_MS, [weak] {
    if (const auto self = std::static_pointer_cast<ApplicationPreloadManager>(weak.lock())) self->onTimer();
  });
}

// May be called repeatedly, as the zeroed id makes later calls do nothing.
void ApplicationPreloadManager::stopTimer() {
  if (_timer != 0 && _runtime) _runtime->clearTimer(_timer);
  _timer = 0;
}

// The value is set afresh from the current batch, not added up: a batch at 0.5 contributes a
// quarter of LOAD_ASSETS_PROGRESS_PART.
void ApplicationPreloadManager::onTimer() {
  const double p = _batchLoader ? _batchLoader->progress() : 0;
  _preloadingProgressValue =
      CONTEXT_INNITIALIZATION_PROGRESS_PART + p * LOAD_ASSETS_PROGRESS_PART * 0.5 - _summaryActionsLoadingWeight;
  reportProgress(_preloadingProgressValue);
}

void ApplicationPreloadManager::traceBatchProgress() {
  // Only changes: a frame-by-frame trace of an unchanged value says nothing.
  const double p = _batchLoader ? _batchLoader->progress() : 0;
  if (p == _lastTracedProgress) return;
  _lastTracedProgress = p;
  Logger::log("--- Preloader batch progress", p);
}

// Undoes the registrations first, while the runtime, actions and batch can still be reached, and
// then lets go of the services. initialize cannot follow, as the context is gone.
void ApplicationPreloadManager::destroy() {
  if (_runtime) _runtime->events().removeEventListener(platform::Event::FRAME_TICK, _frameListener);
  stopTimer();
  // Covers an action still running, whose later end event would otherwise reach onActionEnded.
  for (const auto& action : _actions)
    if (action) listenTo(*action, false);
  if (_batchLoader) {
    _batchLoader->removeEventListener(platform::Event::COMPLETE, _batchCompleteListener);
    _batchLoader->removeEventListener(platform::Event::ERROR, _batchErrorListener);
  }
  _batchLoader.reset();
  _actions.clear();
  _context.reset();
  _skeletalAnimationManager.reset();
  _fileManager.reset();
  _textureManager.reset();
  _resourceManager.reset();
}

}  // namespace pelloria
