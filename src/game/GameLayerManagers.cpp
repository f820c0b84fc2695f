/*
 * Builds the game's managers for the locator and runs the start and stop steps that depend on
 * them. Most factories return a new object, while the analytics one looks up what the application
 * context already provides. The closures given to the music and data managers fetch some services
 * only when called, so they see whatever manager is installed at that moment. initialize reads the
 * data and achievement managers back from the locator, so both must be in place before it is
 * called.
 */
#include "game/GameLayerManagers.h"

#include "ads/EmptyAdMediator.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "data/DataManager.h"
#include "data/MusicManager.h"
#include "engine/PlayPartsMaker.h"
#include "game/achievements/AchievementManager.h"
#include "game/notifications/EmptyNotificationManager.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {
namespace {

// Asked at each use, since the game installs the real manager later; once the locator is gone
// (or emptied by destroy) callers get the null object, never null.
std::shared_ptr<INotificationManager> installedNotificationManager() {
  // One shared null object serves every call, so falling back to it allocates nothing after the
  // first use.
  static const auto none = std::make_shared<EmptyNotificationManager>();
  const auto& managers = CommonManagers::instance();
  const auto installed = managers ? managers->notificationManager() : nullptr;
  return installed ? installed : none;
}

}  // namespace

std::shared_ptr<IAchievementManager> GameLayerManagers::makeAchievementManager(
    const std::shared_ptr<IApplicationContext>& context) {
  return std::make_shared<AchievementManager>(context);
}

std::shared_ptr<IAdMediator> GameLayerManagers::makeAdMediator() { return std::make_shared<EmptyAdMediator>(); }

std::shared_ptr<IAnalyticManager> GameLayerManagers::analyticsManager(const IApplicationContext& context) {
  return context.getRealization<IAnalyticManager>();
}

std::shared_ptr<INotificationManager> GameLayerManagers::makeNotificationManager() {
  return std::make_shared<EmptyNotificationManager>();
}

std::shared_ptr<MusicManager> GameLayerManagers::makeMusicManager() {
  // The sound manager is looked up at each call, not captured, and the getter yields null once the
  // locator is gone.
  return std::make_shared<MusicManager>([] {
    const auto managers = CommonManagers::instance();
    return managers ? managers->soundManager() : nullptr;
  });
}

std::shared_ptr<DataManager> GameLayerManagers::makeDataManager(const CommonManagers& locator,
                                                                const std::shared_ptr<platform::IRuntime>& runtime) {
  // Persistent data and the event bus are read from the locator now and must exist already. The
  // notification manager is passed as a function and asked for later. Without a runtime the clock
  // reads 0.
  PlayerData::Services player{locator.persistentDataManager(), locator.eventBus(), installedNotificationManager,
                              [runtime] { return runtime ? static_cast<double>(runtime->wallClockMs()) : 0.0; },
                              [] { return RandomSource::standard().next(); }};
  // Held weakly so that the closure kept by the data manager does not keep the texture manager
  // alive. Once that manager is gone, lookups return null.
  std::weak_ptr<ITextureManager> textures = locator.textureManager();
  const auto textureInAtlas = [textures](const std::string& name) -> std::shared_ptr<platform::Texture> {
    const auto manager = textures.lock();
    return manager ? manager->getTextureInAtlas(name) : nullptr;
  };
  return std::make_shared<DataManager>(DataManager::Services{std::move(player), locator.fileManager(),
                                                             locator.storageManager(), textureInAtlas,
                                                             std::make_shared<PlayPartsMaker>()});
}

void GameLayerManagers::initialize(const CommonManagers& locator) {
  locator.dataManager()->initialize();
  // The cast is unchecked: the locator must hold the object made by makeAchievementManager. The
  // data manager is initialized first because its player data is handed over here.
  std::static_pointer_cast<AchievementManager>(locator.achievementManager())
      ->initialize(locator.dataManager()->playerData());
}

void GameLayerManagers::destroy(const CommonManagers& locator) {
  if (const auto& music = locator.musicManager()) music->destroy();
}

}  // namespace pelloria
