/*
 * Fills the game's service locator, hands it out and empties it again. create records the locator
 * as the instance, collects services from the application context and the game layer, then
 * initialises the managers that need it. The order of these steps matters, because some managers
 * are built from members filled earlier. destroy ends the managers and lets go of the services, in
 * an order of its own.
 */
#include "core/CommonManagers.h"

#include "core/ModuleParameters.h"
#include "core/ads/IAdMediator.h"
#include "core/animation/ISkeletalAnimationManager.h"
#include "core/app/IApplicationContext.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/ITextureManager.h"
#include "core/data/PersistentDataManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/fsm/IFSMFactory.h"
#include "core/gameservice/IAchievementManager.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "core/localization/ILocalizationManager.h"
#include "core/panels/IPanelManager.h"
#include "core/plexa/ICommunicationManager.h"
#include "core/poolmanager/IPoolManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/splittest/SplitTestManager.h"
#include "core/storage/IStorageManager.h"
#include "core/timer/TimerManager.h"
#include "core/ui/IGuiBuilder.h"
#include "platform/files/ApplicationFiles.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

// The game owns its locator; the instance only points at it, so the run's services end with
// the game instead of outliving main(). Once one is made no other is filled, even after it ends.
struct StoredInstance {
  // An expired weak pointer looks the same as one never set, so the flag is needed to tell that a
  // locator was already made.
  std::weak_ptr<CommonManagers> locator;
  bool made = false;
};

StoredInstance& storedInstance() {
  static StoredInstance instance;
  return instance;
}

// The description is one of the application's files, under the file manager's root path.
SplitTestManager::DescriptionSource descriptionIn(std::weak_ptr<IFileManager> files) {
  // The file is read when the source is called, not when it is made. The weak pointer keeps the
  // source from prolonging the file manager's life; a manager already gone and a failed read both
  // give no description.
  return [files]() -> std::optional<std::string> {
    const auto fileManager = files.lock();
    if (!fileManager) return std::nullopt;
    const platform::FileResult file =
        platform::ApplicationFiles(fileManager->rootPath()).read(SplitTestManager::DESCRIPTION_PATH);
    if (!file.ok()) return std::nullopt;
    return file.text();
  };
}

// Without a runtime there is no timer manager, and timerManager() gives null.
std::shared_ptr<ITimerManager> makeTimerManager(const std::shared_ptr<platform::IRuntime>& runtime) {
  if (!runtime) return nullptr;
  // The clock function holds a share of the runtime, which therefore lives at least as long as
  // that function.
  return std::make_shared<TimerManager>(runtime->events(), [runtime] { return runtime->now(); });
}

// Other holders may still share the manager, so dropping this pointer alone might not end it;
// destroy() is called first. A null member is skipped.
template <class Manager>
void destroyAndReset(std::shared_ptr<Manager>& manager) {
  if (manager) manager->destroy();
  manager.reset();
}

}  // namespace

std::shared_ptr<CommonManagers> CommonManagers::create(std::shared_ptr<IApplicationContext> context,
                                                       std::unique_ptr<IGameLayerManagers> gameLayer) {
  // The constructor is public because make_shared has to reach it; the private Token type marks it
  // as meant for this class.
  auto managers = std::make_shared<CommonManagers>(Token{});
  StoredInstance& stored = storedInstance();
  // A later locator is returned with null members, and the context and game layer passed for it
  // are released unused on return.
  if (stored.made) return managers;
  stored = {managers, true};
  managers->_context = std::move(context);
  managers->_gameLayer = std::move(gameLayer);
  managers->registerManagers();
  managers->initializeManagers();
  return managers;
}

std::shared_ptr<CommonManagers> CommonManagers::instance() { return storedInstance().locator.lock(); }

// Clears the pointer and the flag only. A locator still owned elsewhere keeps its members and is
// not destroyed.
void CommonManagers::forgetInstance() { storedInstance() = {}; }

void CommonManagers::registerManagers() {
  const IApplicationContext& context = *_context;
  // The first makers run while the service members are still null, so they cannot take services
  // from the locator yet.
  _achievementManager = _gameLayer->makeAchievementManager(_context);
  _adMediator = _gameLayer->makeAdMediator();
  _analyticsManager = _gameLayer->analyticsManager(context);
  _communicationManager = context.getRealization<ICommunicationManager>();
  _skeletalAnimationManager = context.getRealization<ISkeletalAnimationManager>();
  _eventBus = context.getRealization<IQorEventBus>();
  _fileManager = context.getRealization<IFileManager>();
  _fsmFactory = context.getRealization<IFSMFactory>();
  _gameServicesProvider = context.getRealization<IGameServicesProvider>();
  _guiBuilder = context.getRealization<IGuiBuilder>();
  _localizationManager = context.getRealization<ILocalizationManager>();
  _notificationManager = _gameLayer->makeNotificationManager();
  _musicManager = _gameLayer->makeMusicManager();
  _panelManager = context.getRealization<IPanelManager>();
  // Needs _communicationManager, so it has to stay after that member is filled; moved above it, it
  // would be handed null even where a module provides one.
  _persistentDataManager = std::make_shared<PersistentDataManager>(context.getRealization<IStorageManager>(),
                                                                   _communicationManager);
  _poolManager = context.getRealization<IPoolManager>();
  _screenResolutionResolver = context.getRealization<IScreenResolutionResolver>();
  _soundManager = context.getRealization<ISoundManager>();
  // This build ships no split-test description; the manager logs its absence when asked.
  _splitTestManager = std::make_shared<SplitTestManager>(descriptionIn(_fileManager));
  _storageManager = context.getRealization<IStorageManager>();
  _textureManager = context.getRealization<ITextureManager>();
  // The game-layer managers run on the frames and clocks of the runtime, the module parameters' stage.
  const auto runtime = ModuleParameters::stage(context.getInitParameters());
  _timerManager = makeTimerManager(runtime);
  // Made last, in the data manager's place of the order: its services are the members above.
  _dataManager = _gameLayer->makeDataManager(*this, runtime);
}

// Runs once every member has been filled. The persistent data manager is initialised before it is
// handed to the split-test manager.
void CommonManagers::initializeManagers() {
  _gameLayer->initialize(*this);
  _persistentDataManager->initialize();
  _splitTestManager->initialize(_persistentDataManager);
}

// Only the managers passed to destroyAndReset get a destroy() call from here; for the other
// members the locator just drops its share. A second call finds null pointers and does nothing.
void CommonManagers::destroy() {
  destroyAndReset(_achievementManager);
  destroyAndReset(_adMediator);
  _analyticsManager.reset();
  _communicationManager.reset();
  _dataManager.reset();
  _skeletalAnimationManager.reset();
  _eventBus.reset();
  _fileManager.reset();
  _fsmFactory.reset();
  _gameServicesProvider.reset();
  _guiBuilder.reset();
  _localizationManager.reset();
  // At this point the game layer still finds the music, panel, persistent data, sound, timer and
  // notification managers in the locator, among others. The members released above, such as the
  // data manager and the event bus, are already null, so its destroy must not count on them.
  if (_gameLayer) _gameLayer->destroy(*this);
  _musicManager.reset();
  _panelManager.reset();
  destroyAndReset(_persistentDataManager);
  _poolManager.reset();
  _screenResolutionResolver.reset();
  _soundManager.reset();
  destroyAndReset(_splitTestManager);
  _storageManager.reset();
  _textureManager.reset();
  _timerManager.reset();
  _notificationManager.reset();
  // The game layer goes after the members it made, and the context that supplied the services goes
  // last.
  _gameLayer.reset();
  _context.reset();
}

}  // namespace pelloria
