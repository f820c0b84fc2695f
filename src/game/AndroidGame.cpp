#include "game/AndroidGame.h"

#include "ads/AdMediator.h"
#include "core/CommonManagers.h"
#include "game/purchase/IAPDirector.h"

namespace pelloria {

void AndroidGame::initialize() {
  _iapDirector = std::make_shared<IAPDirector>(_context, _displayRoot, false);
  // The director takes the mediator when it is made, inside Game's initialize.
  _gameContext->setAdMediator(AdMediator::create(_context));
  Game::initialize();
  _iapDirector->loadInventory();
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
  if (_iapDirector) _iapDirector->destroy();
  _iapDirector.reset();
  Game::destroy();
}

}  // namespace pelloria
