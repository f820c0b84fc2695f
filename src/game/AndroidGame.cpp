/*
 * Wraps the game root's life cycle with the device's services. At the start it readies the
 * services and puts the shared ones in the locator _gameContext, then lets Game::initialize build
 * the screens that read them. At teardown the members held here go first, and the base, which ends
 * the locator, goes last. Pause and resume reach the base before the ad mediator.
 */
#include "game/AndroidGame.h"

#include "ads/AdMediator.h"
#include "core/CommonManagers.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "game/notifications/NotificationManager.h"
#include "game/notifications/PushNotificationsManager.h"
#include "game/purchase/IAPDirector.h"
#include "platform/sdk/LocalNotificationService.h"

namespace pelloria {

void AndroidGame::initialize() {
  _iapDirector = std::make_shared<IAPDirector>(_context, _displayRoot, false);
  _pushNotificationsManager = std::make_shared<PushNotificationsManager>(_context);
  // The director takes the mediator when it is made, inside Game's initialize.
  _gameContext->setAdMediator(AdMediator::create(_context));
  installNotifications();
  signInWhenAsked();
  Game::initialize();
  _iapDirector->loadInventory();
}

void AndroidGame::installNotifications() {
  const auto service = platform::LocalNotificationService::installed();
  if (!service || !service->isSupported()) return;
  service->create();
  auto manager = std::make_shared<NotificationManager>(service);
  // Put in the locator before it is initialised, so code that initialize reaches can already look
  // the manager up there.
  _gameContext->setNotificationManager(manager);
  manager->initialize();
}

void AndroidGame::signInWhenAsked() {
  const auto& data = _gameContext->dataManager();
  if (!data || !data->playerData() || !data->playerData()->shouldAutoLogInToGameServices()) return;
  _gameServicesProvider = _gameContext->gameServicesProvider();
  if (_gameServicesProvider) _gameServicesProvider->authenticate();
}

void AndroidGame::pause() {
  Game::pause();
  if (const auto& mediator = _gameContext->adMediator()) mediator->deactivate();
}

void AndroidGame::resume() {
  Game::resume();
  if (const auto& mediator = _gameContext->adMediator()) mediator->activate();
}

void AndroidGame::destroy() {
  // Null until initialize has run, so a teardown without a start skips it.
  if (_iapDirector) _iapDirector->destroy();
  _iapDirector.reset();
  _gameServicesProvider.reset();
  if (_pushNotificationsManager) _pushNotificationsManager->destroy();
  _pushNotificationsManager.reset();
  Game::destroy();
}

}  // namespace pelloria
