#pragma once

#include <memory>

#include "core/IGameLayerManagers.h"

namespace pelloria {

class IAchievementManager;
class DataManager;
class IAdMediator;
class IAnalyticManager;
class IApplicationContext;
class ICommunicationManager;
class IFSMFactory;
class IFileManager;
class IGameServicesProvider;
class IGuiBuilder;
class ILocalizationManager;
class INotificationManager;
class IPanelManager;
class IPersistentDataManager;
class IPoolManager;
class IQorEventBus;
class IScreenResolutionResolver;
class ISkeletalAnimationManager;
class ISoundManager;
class ISplitTestManager;
class ITextureManager;
class IStorageManager;
class ITimerManager;
class MusicManager;

// The game layer's one way to every service: the services the modules provide, looked up once,
// and the game-layer managers no module provides, made and initialised by the game's
// IGameLayerManagers in the order of the members. The first locator
// made is the instance; a later one stays empty. The game owns the locator: instance() gives it
// while its owner keeps it, and null after.
class CommonManagers {
 public:
  // Set as the instance before any member is filled: the managers made here reach the other
  // members through instance() while they are initialised.
  // The game layer's members are made, started and ended by gameLayer, which the locator keeps.
  static std::shared_ptr<CommonManagers> create(std::shared_ptr<IApplicationContext> context,
                                                std::unique_ptr<IGameLayerManagers> gameLayer);
  static std::shared_ptr<CommonManagers> instance();
  // Tests only: forget the instance so the next create() fills a new locator.
  static void forgetInstance();

  const std::shared_ptr<IAchievementManager>& achievementManager() const { return _achievementManager; }
  const std::shared_ptr<IAdMediator>& adMediator() const { return _adMediator; }
  // Replaces the member only; the mediator replaced is not destroyed.
  void setAdMediator(std::shared_ptr<IAdMediator> mediator) { _adMediator = std::move(mediator); }
  const std::shared_ptr<IAnalyticManager>& analyticsManager() const { return _analyticsManager; }
  // The hosting-page manager; no module of this build provides one, so it is null.
  const std::shared_ptr<ICommunicationManager>& communicationManager() const { return _communicationManager; }
  const std::shared_ptr<DataManager>& dataManager() const { return _dataManager; }
  const std::shared_ptr<ISkeletalAnimationManager>& skeletalAnimationManager() const {
    return _skeletalAnimationManager;
  }
  const std::shared_ptr<IQorEventBus>& eventBus() const { return _eventBus; }
  const std::shared_ptr<IFileManager>& fileManager() const { return _fileManager; }
  const std::shared_ptr<IFSMFactory>& fsmFactory() const { return _fsmFactory; }
  const std::shared_ptr<IGameServicesProvider>& gameServicesProvider() const { return _gameServicesProvider; }
  const std::shared_ptr<IGuiBuilder>& guiBuilder() const { return _guiBuilder; }
  const std::shared_ptr<ILocalizationManager>& localizationManager() const { return _localizationManager; }
  const std::shared_ptr<INotificationManager>& notificationManager() const { return _notificationManager; }
  void setNotificationManager(std::shared_ptr<INotificationManager> manager) {
    _notificationManager = std::move(manager);
  }
  const std::shared_ptr<MusicManager>& musicManager() const { return _musicManager; }
  const std::shared_ptr<IPanelManager>& panelManager() const { return _panelManager; }
  const std::shared_ptr<IPersistentDataManager>& persistentDataManager() const { return _persistentDataManager; }
  const std::shared_ptr<IPoolManager>& poolManager() const { return _poolManager; }
  const std::shared_ptr<IScreenResolutionResolver>& screenResolutionResolver() const {
    return _screenResolutionResolver;
  }
  const std::shared_ptr<ISoundManager>& soundManager() const { return _soundManager; }
  const std::shared_ptr<ISplitTestManager>& splitTestManager() const { return _splitTestManager; }
  const std::shared_ptr<IStorageManager>& storageManager() const { return _storageManager; }
  const std::shared_ptr<ITextureManager>& textureManager() const { return _textureManager; }
  const std::shared_ptr<ITimerManager>& timerManager() const { return _timerManager; }

  // Destroys the managers made here (not the modules' services) and empties every member.
  // The instance stays this emptied object.
  void destroy();

 private:
  struct Token {};

 public:
  explicit CommonManagers(Token) {}

 private:
  void registerManagers();
  void initializeManagers();

  std::shared_ptr<IApplicationContext> _context;
  std::unique_ptr<IGameLayerManagers> _gameLayer;
  std::shared_ptr<IAchievementManager> _achievementManager;
  std::shared_ptr<IAdMediator> _adMediator;
  std::shared_ptr<IAnalyticManager> _analyticsManager;
  std::shared_ptr<ICommunicationManager> _communicationManager;
  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<ISkeletalAnimationManager> _skeletalAnimationManager;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<IFileManager> _fileManager;
  std::shared_ptr<IFSMFactory> _fsmFactory;
  std::shared_ptr<IGameServicesProvider> _gameServicesProvider;
  std::shared_ptr<IGuiBuilder> _guiBuilder;
  std::shared_ptr<ILocalizationManager> _localizationManager;
  std::shared_ptr<INotificationManager> _notificationManager;
  std::shared_ptr<MusicManager> _musicManager;
  std::shared_ptr<IPanelManager> _panelManager;
  std::shared_ptr<IPersistentDataManager> _persistentDataManager;
  std::shared_ptr<IPoolManager> _poolManager;
  std::shared_ptr<IScreenResolutionResolver> _screenResolutionResolver;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<ISplitTestManager> _splitTestManager;
  std::shared_ptr<IStorageManager> _storageManager;
  std::shared_ptr<ITextureManager> _textureManager;
  std::shared_ptr<ITimerManager> _timerManager;
};

}  // namespace pelloria
