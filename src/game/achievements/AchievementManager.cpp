#include "game/achievements/AchievementManager.h"

#include "core/app/IApplicationContext.h"
#include "core/gameservice/IGameServicesProvider.h"

namespace pelloria {

void AchievementManager::initialize(std::shared_ptr<PlayerData> playerData) {
  _playerData = std::move(playerData);
  if (_context) _gameServicesProvider = _context->getRealization<IGameServicesProvider>();
}

void AchievementManager::destroy() {
  _context.reset();
  _gameServicesProvider.reset();
  _playerData.reset();
}

}  // namespace pelloria
