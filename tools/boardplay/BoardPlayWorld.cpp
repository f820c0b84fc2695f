/*
 * Wires up everything a board needs to be played without a screen, then builds a level on it. The
 * constructor goes from files and store, through the optional pictures and the data manager, to
 * the panel and its relay, and ends in startLevel. A step that fails leaves its reason in `_error`
 * and stops there, so what comes later stays null. Each startLevel replaces `_board`, while the
 * data manager, tweens and both draw sequences carry on from level to level.
 */
#include "BoardPlayWorld.h"

#include "BoardOnScreen.h"
#include <fstream>
#include <iterator>
#include <vector>

#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/PreloadedFiles.h"
#include "core/assets/ResourceManager.h"
#include "core/assets/TextureManager.h"
#include "core/common/FrameworkError.h"
#include "core/data/PersistentDataManager.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/PlayPartsMaker.h"
#include "data/LevelFile.h"
#include "engine/Board.h"
#include "engine/BoardRelay.h"
#include "engine/IGamePanel.h"
#include "engine/ui/GridSpaceBacks.h"
#include "game/notifications/EmptyNotificationManager.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

// Hosts the world's board, whichever it is now, and judges nothing.
class HostingPanel : public IGamePanel {
 public:
  // `board` must be the world's own member, not a temporary: the panel keeps a reference to that
  // pointer, so a board put there by startLevel is seen at once. `backs` is copied, so it has to
  // exist before the panel is made.
  HostingPanel(std::shared_ptr<DataManager> data, std::shared_ptr<GridSpaceBacks> backs,
               const std::shared_ptr<Board>& board)
      : _data(std::move(data)), _backs(std::move(backs)), _board(board) {}

  const std::string& gameState() const override { return _state; }
  void onMergingSequenceFinish() override {}
  LevelAndBoardParams getLevelAndBoardParams(bool didWinLevel) const override {
    return {.levelNum = _data->currentLevel(), .isHardMode = _data->isHardMode(), .isBonus = _data->isBonusLevel(),
            .didWinLevel = didWinLevel};
  }
  const BoardStats& boardStats() const override { return _board ? _board->boardStats() : _noBoard; }
  std::shared_ptr<IGameUI> gameUI() const override { return nullptr; }
  std::shared_ptr<IFUEUI> fueUI() const override { return nullptr; }
  std::shared_ptr<GridSpaceBacks> gridSpaceBacks() const override { return _backs; }
  std::shared_ptr<platform::DisplayObjectContainer> tilesOverFUEUILayer() const override { return nullptr; }
  std::shared_ptr<platform::DisplayObjectContainer> uiOverFUEUILayer() const override { return nullptr; }
  int numExtraMovesPurchases() const override { return 0; }
  int currentTouchID() const override { return -1; }

 private:
  std::shared_ptr<DataManager> _data;
  std::shared_ptr<GridSpaceBacks> _backs;
  const std::shared_ptr<Board>& _board;  // the world's, which owns this panel
  // Returned by reference while there is no board yet, so it has to live as long as the panel.
  const BoardStats _noBoard;
  std::string _state = STATE_PLAYING;
};

}  // namespace

namespace {

constexpr int DESIGN_WIDTH = static_cast<int>(ScreenProperties::ORIGINAL_DIMENSIONS.x);
constexpr int DESIGN_HEIGHT = static_cast<int>(ScreenProperties::ORIGINAL_DIMENSIONS.y);
constexpr std::uint32_t BACKDROP = 0x2A1F3D;
// The looks' seed is the game's with these bits flipped, so the looks never run the rules' draws.
constexpr std::uint64_t LOOKS_SEED_BITS = 0x6a09e667f3bcc908u;

platform::HeadlessRuntime::Options runtimeOptions(const std::string& applicationDirectory) {
  platform::HeadlessRuntime::Options options;
  options.applicationDirectory = applicationDirectory;
  return options;
}

// A file that cannot be opened reads as an empty string; no error is raised here.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Seed 1 gives the rules 1 and the looks 0x6a09e667f3bcc909: equal seeds repeat both sequences,
// and extra draws for looks never shift the rules' draws.
BoardPlayWorld::BoardPlayWorld(const Options& options)
    : _random(options.seed),
      _looks(options.seed ^ LOOKS_SEED_BITS),
      _runtime(std::make_shared<platform::HeadlessRuntime>(runtimeOptions(options.applicationDirectory))),
      _provider(std::make_unique<platform::FakeLocalStoreProvider>()),
      _bus(std::make_shared<EventBusProxy>(nullptr, false)) {
  _tweens.setDefaultOverwrite(platform::Overwrite::Auto);  // as the play screen sets it
  _storage = std::make_shared<StorageManagerLocalStore>(*_provider, "PelloriaSO", std::nullopt);
  _fileManager = std::make_shared<FileManager>(std::make_shared<FileSource>(_runtime));
  _fileManager->setRootPath(options.applicationDirectory + "/");
  // One path is asked for, so any count but 1 means that the level file was not loaded. The root
  // path has to be set first.
  if (testing::preloadFiles(*_fileManager, *_runtime, {LevelFile::PATH}) != 1) {
    _error = "cannot read " + options.applicationDirectory + "/" + LevelFile::PATH;
    return;
  }
  // Comes before the data manager and the panel, which take `_textures` and `_backs` as they are
  // at that moment. It returns nothing, so failure shows only in `_error`.
  if (options.isDrawn) loadPictures(options.applicationDirectory);
  if (!_error.empty()) return;
  auto notifications = std::make_shared<EmptyNotificationManager>();
  // The clock is a constant, so runs do not differ by the time of day. The player draws from the
  // rules' sequence: a draw added or dropped here shifts all the later ones, and ModelWorld skips
  // one draw to stay in step.
  PlayerData::Services player{std::make_shared<PersistentDataManager>(_storage), _bus,
                              [notifications] { return notifications; }, [] { return 1'700'000'000'000.0; },
                              [this] { return _random.next(); }};
  DataManager::TextureLookup pictures;
  // The lookup shares ownership of the texture manager; in an undrawn world it stays an empty
  // function.
  if (_textures) pictures = [textures = _textures](const std::string& name) { return textures->getTextureInAtlas(name); };
  _dataManager = std::make_shared<DataManager>(DataManager::Services{player, _fileManager, _storage, pictures,
                                                                           std::make_shared<PlayPartsMaker>()});
  try {
    _dataManager->initialize();
  } catch (const FrameworkError& error) {
    _error = error.what();
    return;
  }
  _dataManager->setIsBonusLevel(options.isBonus);
  _dataManager->setIsHardMode(options.isHardMode);
  _panel = std::make_shared<HostingPanel>(_dataManager, _backs, _board);
  _host = std::make_shared<BoardRelay>(_panel);
  startLevel(options.level);
}

// The game atlas and the five fonts from the application's folder, as the game registers them.
void BoardPlayWorld::loadPictures(const std::string& applicationDirectory) {
  auto software = platform::SdlRenderBackend::createSoftware(DESIGN_WIDTH, DESIGN_HEIGHT);
  if (!software) {
    _error = "no software renderer";
    return;
  }
  // Taken before the move, as `software` is empty afterwards. The context owns the backend, so
  // this pointer is good only while `_context` lives.
  _software = software.get();
  _context = std::make_shared<platform::RenderContext>(std::move(software));
  const std::string folder = applicationDirectory + "/assets/textures/1x/";
  const std::string atf = readAll(folder + "gameatlas.atf");
  const auto texture = platform::TexturePage::fromAtf(_context, std::vector<std::uint8_t>(atf.begin(), atf.end()));
  // A page that failed to load skips the XML, so a bad texture and a bad atlas description both
  // end in the one error below.
  const auto atlas = texture ? platform::TextureAtlas::fromXml(texture, readAll(folder + "gameatlas.xml")) : nullptr;
  if (!atlas) {
    _error = "cannot read the game atlas in " + folder;
    return;
  }
  auto resources = std::make_shared<ResourceManager>(_fileManager);
  resources->initialize();
  _textures = std::make_shared<TextureManager>(resources, _fileManager, _runtime, _context);
  _textures->initialize(25, 256);
  _textures->addTextureAtlas("gameatlas", atlas, 0);
  // The fonts are registered through a static call rather than on this world, so the destructor
  // has to take them out again.
  QorTextField::registerBitmapFonts(atlas, FontTypes::ALL, [&applicationDirectory](const std::string& path) {
    return readAll(applicationDirectory + "/" + path);
  });
  _backs = GridSpaceBacks::create();
  _stage = platform::Stage::create(DESIGN_WIDTH, DESIGN_HEIGHT, _context);
  _stage->setColor(BACKDROP);
  _stage->addChild(_backs);
}

// The driver is bound to the present board; after startLevel, ask for a new one, because the old
// board has been destroyed.
BoardPlayDriver BoardPlayWorld::driver() { return BoardPlayDriver(std::make_shared<BoardOnScreen>(*_board, _tweens)); }

// An undrawn world fails the first check, having no software backend. Success leaves `_error` as
// it was.
bool BoardPlayWorld::savePicture(const std::string& path) {
  if (!_software || !_board) {
    _error = "only a drawn world with a board makes a picture";
    return false;
  }
  _stage->addChild(_board);  // on top of the cell backs
  _stage->renderFrame();
  if (_software->saveScreenshot(path)) return true;
  _error = "cannot write " + path;
  return false;
}

// The draws are not reseeded: starting the same level twice goes on in the sequence and can deal
// different tiles. `_error` is overwritten each time, so a level that builds clears an earlier
// failure.
void BoardPlayWorld::startLevel(int level) {
  if (!_dataManager) return;
  if (_board) _board->destroy();
  _dataManager->setCurrentLevel(level);
  GridObject::Services objects;  // no sounds; pictures only in a drawn world
  objects.tweens = &_tweens;
  objects.random = &_looks;
  objects.dataManager = _dataManager;
  objects.textureManager = _textures;
  // Assigned before initialize, so the panel behind `_host` already answers with the new board's
  // counts while it is being set up.
  _board = Board::create({objects, _dataManager, _bus, &_random});
  _board->initialize(_host);
  _error = _board->levelBuildError();
  if (_backs) _backs->redraw(*_board);
}

// The board and backs go first, while the tweens and textures they use still exist. `_textures` is
// set only once the atlas has loaded, just before the fonts are registered, so without it there is
// nothing to unregister.
BoardPlayWorld::~BoardPlayWorld() {
  if (_board) _board->destroy();
  if (_backs) _backs->destroy();
  _tweens.killAll();
  if (!_textures) return;
  QorTextField::unregisterBitmapFonts(FontTypes::ALL);
  _textures->destroy();
}

}  // namespace pelloria
