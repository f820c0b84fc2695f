#include "core/CommonManagers.h"

#include "ads/EmptyAdMediator.h"
#include "core/ModuleParameters.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/animation/ISkeletalAnimationManager.h"
#include "core/app/IApplicationContext.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/assets/IFileManager.h"
#include "core/data/PersistentDataManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/fsm/IFSMFactory.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "core/localization/ILocalizationManager.h"
#include "core/panels/IPanelManager.h"
#include "core/poolmanager/IPoolManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/splittest/SplitTestManager.h"
#include "core/storage/IStorageManager.h"
#include "core/timer/TimerManager.h"
#include "core/ui/IGuiBuilder.h"
#include "data/MusicManager.h"
#include "game/achievements/AchievementManager.h"
#include "game/notifications/EmptyNotificationManager.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

std::shared_ptr<CommonManagers>& storedInstance() {
  static std::shared_ptr<CommonManagers> instance;
  return instance;
}

// The tick timers run on the runtime's frames and clock: the stage of the module parameters.
std::shared_ptr<ITimerManager> makeTimerManager(const IApplicationContext& context) {
  const auto params = context.getInitParameters();
  const auto runtime = params ? ModuleParameters::stage(*params) : nullptr;
  if (!runtime) return nullptr;
  return std::make_shared<TimerManager>(runtime->events(), [runtime] { return runtime->now(); });
}

}  // namespace

std::shared_ptr<CommonManagers> CommonManagers::create(std::shared_ptr<IApplicationContext> context) {
  auto managers = std::make_shared<CommonManagers>(Token{});
  if (storedInstance()) return managers;
  managers->_context = std::move(context);
  storedInstance() = managers;
  managers->registerManagers();
  managers->initializeManagers();
  return managers;
}

const std::shared_ptr<CommonManagers>& CommonManagers::instance() { return storedInstance(); }

void CommonManagers::forgetInstance() { storedInstance().reset(); }

void CommonManagers::registerManagers() {
  const IApplicationContext& context = *_context;
  _achievementManager = std::make_shared<AchievementManager>(_context);
  _adMediator = std::make_shared<EmptyAdMediator>();
  _analyticsManager = context.getRealization<IAnalyticManager>();
  _skeletalAnimationManager = context.getRealization<ISkeletalAnimationManager>();
  _eventBus = context.getRealization<IQorEventBus>();
  _fileManager = context.getRealization<IFileManager>();
  _fsmFactory = context.getRealization<IFSMFactory>();
  _gameServicesProvider = context.getRealization<IGameServicesProvider>();
  _guiBuilder = context.getRealization<IGuiBuilder>();
  _localizationManager = context.getRealization<ILocalizationManager>();
  _notificationManager = std::make_shared<EmptyNotificationManager>();
  _musicManager = std::make_shared<MusicManager>();
  _panelManager = context.getRealization<IPanelManager>();
  _persistentDataManager = std::make_shared<PersistentDataManager>(context.getRealization<IStorageManager>());
  _poolManager = context.getRealization<IPoolManager>();
  _screenResolutionResolver = context.getRealization<IScreenResolutionResolver>();
  _soundManager = context.getRealization<ISoundManager>();
  // The split-test description is not shipped, so the manager gets no source for it.
  _splitTestManager = std::make_shared<SplitTestManager>();
  _storageManager = context.getRealization<IStorageManager>();
  _timerManager = makeTimerManager(context);
}

void CommonManagers::initializeManagers() {
  _persistentDataManager->initialize();
  _achievementManager->initialize(nullptr);
  _splitTestManager->initialize(_persistentDataManager);
}

void CommonManagers::destroy() {
  if (_achievementManager) _achievementManager->destroy();
  _achievementManager.reset();
  if (_adMediator) _adMediator->destroy();
  _adMediator.reset();
  _analyticsManager.reset();
  _skeletalAnimationManager.reset();
  _eventBus.reset();
  _fileManager.reset();
  _fsmFactory.reset();
  _gameServicesProvider.reset();
  _guiBuilder.reset();
  _localizationManager.reset();
  if (_musicManager) _musicManager->destroy();
  _musicManager.reset();
  _panelManager.reset();
  if (_persistentDataManager) _persistentDataManager->destroy();
  _persistentDataManager.reset();
  _poolManager.reset();
  _screenResolutionResolver.reset();
  _soundManager.reset();
  if (_splitTestManager) _splitTestManager->destroy();
  _splitTestManager.reset();
  _storageManager.reset();
  _timerManager.reset();
  _notificationManager.reset();
  _context.reset();
}

}  // namespace pelloria
