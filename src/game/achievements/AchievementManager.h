#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IApplicationContext;
class IGameServicesProvider;
class PlayerData;

// Joins the achievement rules to the game service and keeps the player's sign-in choice.
// The rules come with the achievements engine; for now it holds the record and the provider.
class AchievementManager : public platform::EventDispatcher {
 public:
  explicit AchievementManager(std::shared_ptr<IApplicationContext> context) : _context(std::move(context)) {}

  // Keeps the record and takes the game service from the context, when there is one.
  void initialize(std::shared_ptr<PlayerData> playerData);
  void destroy();

  const std::shared_ptr<IGameServicesProvider>& gameServicesProvider() const { return _gameServicesProvider; }

 private:
  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<IGameServicesProvider> _gameServicesProvider;
  std::shared_ptr<PlayerData> _playerData;
};

}  // namespace pelloria
