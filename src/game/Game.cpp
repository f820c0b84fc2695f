#include "game/Game.h"

#include "core/CommonManagers.h"

namespace pelloria {

Game::Game(const ParameterDictionary& params) : BaseGame(params), _gameContext(CommonManagers::create(_context)) {}

void Game::destroy() {
  _gameContext->destroy();
  BaseGame::destroy();
}

}  // namespace pelloria
