#pragma once

#include <memory>

#include "core/game/BaseGame.h"
#include "platform/events/Listener.h"

namespace pelloria {

class CommonManagers;
class DataManager;
class GameFlowDirector;
class IFileManager;
class IScreenResolutionResolver;
class ISoundManager;
class ITextureManager;
class StoreManager;

namespace platform {
class Stage;
}

// The game root: owns the service locator, the store manager and the screen director,
// registers the bitmap fonts, keeps the layout's scale factors in step with the stage, forwards
// the main loop to the director and pauses and resumes every sound with the application.
// Made with makeInitialized<Game>(params): construction ends with initialize().
class Game : public BaseGame {
 public:
  explicit Game(const ParameterDictionary& params);

  // Throws FrameworkError naming the game atlas or a font description the preloader did not
  // provide: no text of the game could be drawn.
  void initialize() override;
  void updateLogic(double dt) override;
  void render(double alpha) override;
  // Runs nothing and leaves the pause flag alone.
  void start() override {}
  void pause() override;
  void resume() override;
  // Stops following the stage, ends the game-layer managers of the locator, then the base.
  void destroy() override;

  void onResizeStageHandler();

  const std::shared_ptr<GameFlowDirector>& gameFlowDirector() const { return _gameFlowDirector; }

 protected:
  void registerFonts();

  std::shared_ptr<CommonManagers> _gameContext;
  std::shared_ptr<StoreManager> _storeManager;
  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<IFileManager> _fileManager;
  std::shared_ptr<IScreenResolutionResolver> _screenResolutionResolver;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<ITextureManager> _textureManager;
  std::shared_ptr<GameFlowDirector> _gameFlowDirector;

 private:
  platform::Stage* stage() const;

  platform::Listener _onResize = platform::makeListener([this](platform::Event&) { onResizeStageHandler(); });
};

}  // namespace pelloria
