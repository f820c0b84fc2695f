#pragma once

#include <memory>

#include "game/Game.h"

namespace pelloria {

class IAPDirector;
class IGameServicesProvider;
class PushNotificationsManager;

// The game on the device. Before the game root's own initialisation makes the screen director
// it installs the device's services: the purchase director, the push tags, the real ad mediator
// in place of the null one, the local notifications where the device has them (the null manager
// stays elsewhere), and the game-service sign-in when the player record asks for it. The owned
// items are asked for only once Game's initialize has started the store manager, so a pack
// credited at start reaches the player's coins. It passes the application's pause and resume on
// to the ad networks.
class AndroidGame : public Game {
 public:
  using Game::Game;

  void initialize() override;
  void pause() override;
  void resume() override;
  // Ends the purchase director, lets go of the game service, ends the push manager, then the
  // game root.
  void destroy() override;

  const std::shared_ptr<PushNotificationsManager>& pushNotificationsManager() const { return _pushNotificationsManager; }
  // Held only when the automatic sign-in ran.
  const std::shared_ptr<IGameServicesProvider>& gameServicesProvider() const { return _gameServicesProvider; }

 protected:
  std::shared_ptr<IAPDirector> _iapDirector;
  std::shared_ptr<PushNotificationsManager> _pushNotificationsManager;
  std::shared_ptr<IGameServicesProvider> _gameServicesProvider;

 private:
  void installNotifications();
  void signInWhenAsked();
};

}  // namespace pelloria
