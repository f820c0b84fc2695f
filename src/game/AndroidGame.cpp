#include "game/AndroidGame.h"

#include "ads/AdMediator.h"
#include "core/CommonManagers.h"

namespace pelloria {

void AndroidGame::initialize() {
  // The director takes the mediator when it is made, inside Game's initialize.
  _gameContext->setAdMediator(AdMediator::create(_context));
  Game::initialize();
}

void AndroidGame::pause() {
  Game::pause();
  if (const auto& mediator = _gameContext->adMediator()) mediator->deactivate();
}

void AndroidGame::resume() {
  Game::resume();
  if (const auto& mediator = _gameContext->adMediator()) mediator->activate();
}

}  // namespace pelloria
