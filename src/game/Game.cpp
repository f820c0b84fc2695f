#include "game/Game.h"

#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/sounds/ISoundManager.h"
#include "game/purchase/StoreManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace pelloria {

Game::Game(const ParameterDictionary& params) : BaseGame(params), _gameContext(CommonManagers::create(_context)) {}

void Game::initialize() {
  _dataManager = _gameContext->dataManager();
  _fileManager = _gameContext->fileManager();
  _screenResolutionResolver = _gameContext->screenResolutionResolver();
  _soundManager = _gameContext->soundManager();
  _textureManager = _gameContext->textureManager();
  _storeManager = StoreManager::instance();
  _storeManager->initialize(_context);
  if (platform::Stage* device = stage()) device->addEventListener(platform::Event::RESIZE, _onResize);
  onResizeStageHandler();
}

void Game::pause() {
  BaseGame::pause();
  if (_soundManager) _soundManager->pauseAllSounds();
}

void Game::resume() {
  BaseGame::resume();
  if (_soundManager) _soundManager->resumeAllSounds();
}

void Game::onResizeStageHandler() {
  const platform::Stage* device = stage();
  if (!device) return;
  ScreenProperties::StageDimensions = {static_cast<double>(device->stageWidth()),
                                       static_cast<double>(device->stageHeight())};
  ScreenProperties::updateScaleFactors();
}

void Game::destroy() {
  if (platform::Stage* device = stage()) device->removeEventListener(platform::Event::RESIZE, _onResize);
  _dataManager.reset();
  _fileManager.reset();
  _screenResolutionResolver.reset();
  _soundManager.reset();
  _textureManager.reset();
  _gameContext->destroy();
  BaseGame::destroy();
}

platform::Stage* Game::stage() const { return _displayRoot ? _displayRoot->stage() : nullptr; }

}  // namespace pelloria
