#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BoardPlayDriver.h"
#include "core/common/SeededRandomSource.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
class FakeLocalStoreProvider;
class HeadlessRuntime;
class RenderContext;
class SdlRenderBackend;
class Stage;
}  // namespace pelloria::platform

namespace pelloria {

class Board;
class DataManager;
class EventBusProxy;
class FileManager;
class GridSpaceBacks;
class IBoardHost;
class IGamePanel;
class StorageManagerLocalStore;
class TextureManager;

// Everything a board needs to be played without a screen: the shipped level file from the
// application's folder, a fresh player in a store that lives in memory, the bus, a tween
// clock, seeded draws (the rules' and, apart, the looks') and a play screen that only hosts
// the board. A drawn world also has the game atlas, the fonts and the cell backs, and paints
// through SDL's software renderer.
class BoardPlayWorld {
 public:
  struct Options {
    std::string applicationDirectory;
    int level = 1;
    bool isBonus = false;
    bool isHardMode = false;
    std::uint64_t seed = 1;
    bool isDrawn = false;
  };

  explicit BoardPlayWorld(const Options& options);
  ~BoardPlayWorld();

  // "" when the level file was read and the level built, else why not.
  const std::string& error() const { return _error; }
  // A new board on another level of the same file.
  void startLevel(int level);
  Board& board() { return *_board; }
  // A driver of the board as it is now, played on screen.
  BoardPlayDriver driver();
  platform::TweenEngine& tweens() { return _tweens; }
  // A drawn world's cell backs and board as they are now, written as a PNG; false with the
  // reason in `error()` when it cannot.
  bool savePicture(const std::string& path);

 private:
  std::string _error;
  platform::TweenEngine _tweens;
  SeededRandomSource _random;  // the rules' draws and the player's
  SeededRandomSource _looks;   // what the tiles, bubbles, words and sparks draw
  std::shared_ptr<platform::HeadlessRuntime> _runtime;
  std::unique_ptr<platform::FakeLocalStoreProvider> _provider;
  std::shared_ptr<StorageManagerLocalStore> _storage;
  std::shared_ptr<EventBusProxy> _bus;
  std::shared_ptr<FileManager> _fileManager;
  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<IGamePanel> _panel;
  std::shared_ptr<IBoardHost> _host;  // the board's, relaying to the panel
  std::shared_ptr<Board> _board;
  // A drawn world's pictures; the software backend belongs to the context.
  platform::SdlRenderBackend* _software = nullptr;
  std::shared_ptr<platform::RenderContext> _context;
  std::shared_ptr<TextureManager> _textures;
  std::shared_ptr<GridSpaceBacks> _backs;
  std::shared_ptr<platform::Stage> _stage;

  void loadPictures(const std::string& applicationDirectory);
};

}  // namespace pelloria
