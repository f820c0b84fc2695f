#pragma once

#include <memory>

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

class CommonManagers;
class DataManager;
class IAchievementManager;
class IAdMediator;
class IAnalyticManager;
class IApplicationContext;
class INotificationManager;
class MusicManager;

// The locator's members that belong to the layers above core: core hands them out but makes,
// starts and ends none of them. The game provides the realization and gives it to
// CommonManagers::create. The locator calls the makers in the order of its members.
class IGameLayerManagers {
 public:
  virtual ~IGameLayerManagers() = default;

  virtual std::shared_ptr<IAchievementManager> makeAchievementManager(
      const std::shared_ptr<IApplicationContext>& context) = 0;
  // The null mediator: the game installs the real one once the ad modules run.
  virtual std::shared_ptr<IAdMediator> makeAdMediator() = 0;
  virtual std::shared_ptr<IAnalyticManager> analyticsManager(const IApplicationContext& context) = 0;
  // The null manager, for the same reason.
  virtual std::shared_ptr<INotificationManager> makeNotificationManager() = 0;
  virtual std::shared_ptr<MusicManager> makeMusicManager() = 0;
  // Made after every other member, from them.
  virtual std::shared_ptr<DataManager> makeDataManager(const CommonManagers& locator,
                                                       const std::shared_ptr<platform::IRuntime>& runtime) = 0;

  // Reads the records, then hands the player record to the achievements.
  virtual void initialize(const CommonManagers& locator) = 0;
  // Ends the music; the locator drops the members after.
  virtual void destroy(const CommonManagers& locator) = 0;
};

}  // namespace pelloria
