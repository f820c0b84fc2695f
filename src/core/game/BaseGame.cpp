#include "core/game/BaseGame.h"

#include "core/ModuleParameters.h"
#include "core/app/Application.h"

namespace pelloria {

namespace {

// An entry that is absent or of another type reads as null.
template <class T>
std::shared_ptr<T> entry(const ParameterDictionary& params, const char* key) {
  return ModuleParameters::value<std::shared_ptr<T>>(params, key).value_or(nullptr);
}

}  // namespace

BaseGame::BaseGame(const ParameterDictionary& params)
    : _context(entry<IApplicationContext>(params, Application::GAME_PARAM_APPCONTEXT)),
      _displayRoot(entry<platform::DisplayObjectContainer>(params, Application::GAME_PARAM_DISPLAY_ROOT)) {}

}  // namespace pelloria
