/*
 * Starts, drives and ends the game around one GameFlowDirector. Initialisation takes the services
 * from the locator, then readies the store, the fonts and the scale factors before the director
 * opens its first screen, since that screen may draw text and lay itself out at once. After that
 * the loop, pause, resume and resize calls pass to the director when it exists, and destroy ends
 * it before the services are let go.
 */
#include "game/Game.h"

#include <string>

#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/ModuleParameters.h"
#include "core/app/IApplicationContext.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/ITextureManager.h"
#include "core/common/FrameworkError.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "game/GameFlowDirector.h"
#include "game/GameLayerManagers.h"
#include "game/purchase/StoreManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace pelloria {

Game::Game(const ParameterDictionary& params) : BaseGame(params), _gameContext(CommonManagers::create(_context, std::make_unique<GameLayerManagers>())) {}

void Game::initialize() {
  _dataManager = _gameContext->dataManager();
  _fileManager = _gameContext->fileManager();
  _screenResolutionResolver = _gameContext->screenResolutionResolver();
  _soundManager = _gameContext->soundManager();
  _textureManager = _gameContext->textureManager();
  _storeManager = StoreManager::instance();
  _storeManager->initialize(_context);
  registerFonts();
  if (platform::Stage* device = stage()) device->addEventListener(platform::Event::RESIZE, _onResize);
  // Run once by hand, without waiting for a resize event. The director is still null here, so this
  // call only sets the stage size and the scale factors, in time for the first screen.
  onResizeStageHandler();
  _gameFlowDirector =
      std::make_shared<GameFlowDirector>(_gameContext, _context ? ModuleParameters::stage(_context->getInitParameters()) : nullptr);
  _gameFlowDirector->initialize();
}

void Game::registerFonts() {
  // The resolver's index picks the folder: index 2 gives assets/textures/2x/gameatlas.atf.
  const std::string atlasName =
      "assets/textures/" + std::to_string(_screenResolutionResolver->getAssetsSubFolderIndexForTextures()) +
      "x/gameatlas.atf";
  const auto atlas = _textureManager ? _textureManager->getTextureAtlas(atlasName) : nullptr;
  if (!atlas) throw FrameworkError("The game atlas " + atlasName + " is not loaded; no text can be drawn");
  QorTextField::registerBitmapFonts(atlas, FontTypes::ALL, [this](const std::string& path) {
    // A missing file manager and a missing file end alike, in the throw below.
    const auto file = _fileManager ? _fileManager->getFile(path) : nullptr;
    if (!file) throw FrameworkError("The font description " + path + " is not loaded");
    return file->content().text();
  });
}

void Game::updateLogic(double dt) {
  if (_gameFlowDirector) _gameFlowDirector->updateLogic(dt);
}

void Game::render(double alpha) {
  if (_gameFlowDirector) _gameFlowDirector->renderDisplay(alpha);
}

void Game::pause() {
  BaseGame::pause();
  if (_soundManager) _soundManager->pauseAllSounds();
  if (_gameFlowDirector) _gameFlowDirector->pause();
}

void Game::resume() {
  BaseGame::resume();
  if (_soundManager) _soundManager->resumeAllSounds();
  if (_gameFlowDirector) _gameFlowDirector->resume();
}

void Game::onResizeStageHandler() {
  const platform::Stage* device = stage();
  if (!device) return;
  ScreenProperties::StageDimensions = {static_cast<float>(device->stageWidth()),
                                       static_cast<float>(device->stageHeight())};
  ScreenProperties::updateScaleFactors();
  // Last, so the panels lay themselves out with the new factors.
  if (_gameFlowDirector) _gameFlowDirector->resizePanels();
}

void Game::destroy() {
  // First, while the locator's managers still stand, because the director closes its panels
  // through them.
  if (_gameFlowDirector) _gameFlowDirector->destroy();
  _gameFlowDirector.reset();
  if (platform::Stage* device = stage()) device->removeEventListener(platform::Event::RESIZE, _onResize);
  _dataManager.reset();
  _fileManager.reset();
  _screenResolutionResolver.reset();
  _soundManager.reset();
  _textureManager.reset();
  _gameContext->destroy();
  BaseGame::destroy();
}

// Null without a display root, and each caller checks for that.
platform::Stage* Game::stage() const { return _displayRoot ? _displayRoot->stage() : nullptr; }

}  // namespace pelloria
