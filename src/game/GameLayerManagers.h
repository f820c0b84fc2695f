#pragma once

#include "core/IGameLayerManagers.h"

namespace pelloria {

// The game's managers for the locator: the achievement manager on the rules file, the null ad
// mediator and notification manager the game replaces later, the analytics module's manager,
// the music manager and the data manager on the locator's storage, files and textures.
class GameLayerManagers : public IGameLayerManagers {
 public:
  std::shared_ptr<IAchievementManager> makeAchievementManager(
      const std::shared_ptr<IApplicationContext>& context) override;
  std::shared_ptr<IAdMediator> makeAdMediator() override;
  std::shared_ptr<IAnalyticManager> analyticsManager(const IApplicationContext& context) override;
  std::shared_ptr<INotificationManager> makeNotificationManager() override;
  std::shared_ptr<MusicManager> makeMusicManager() override;
  std::shared_ptr<DataManager> makeDataManager(const CommonManagers& locator,
                                               const std::shared_ptr<platform::IRuntime>& runtime) override;
  void initialize(const CommonManagers& locator) override;
  void destroy(const CommonManagers& locator) override;
};

}  // namespace pelloria
