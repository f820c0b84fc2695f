#include "game/Game.h"

#include "core/CommonManagers.h"

namespace pelloria {

Game::Game(const ParameterDictionary& params) : BaseGame(params), _gameContext(CommonManagers::create(_context)) {}

}  // namespace pelloria
