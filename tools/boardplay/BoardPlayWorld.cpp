#include "BoardPlayWorld.h"

#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/PreloadedFiles.h"
#include "core/common/FrameworkError.h"
#include "core/data/PersistentDataManager.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/DataManager.h"
#include "data/LevelFile.h"
#include "engine/Board.h"
#include "engine/IGamePanel.h"
#include "game/notifications/EmptyNotificationManager.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

// Hosts the board and judges nothing.
class HostingPanel : public IGamePanel {
 public:
  explicit HostingPanel(std::shared_ptr<DataManager> data) : _data(std::move(data)) {}

  const std::string& gameState() const override { return _state; }
  void onMergingSequenceFinish() override {}
  LevelAndBoardParams getLevelAndBoardParams(bool didWinLevel) const override {
    return {.levelNum = _data->currentLevel(), .isHardMode = _data->isHardMode(), .isBonus = _data->isBonusLevel(),
            .didWinLevel = didWinLevel};
  }
  std::shared_ptr<IGameUI> gameUI() const override { return nullptr; }
  std::shared_ptr<IFUEUI> fueUI() const override { return nullptr; }
  std::shared_ptr<GridSpaceBacks> gridSpaceBacks() const override { return nullptr; }
  std::shared_ptr<platform::DisplayObjectContainer> tilesOverFUEUILayer() const override { return nullptr; }
  std::shared_ptr<platform::DisplayObjectContainer> uiOverFUEUILayer() const override { return nullptr; }
  int numExtraMovesPurchases() const override { return 0; }
  int currentTouchID() const override { return -1; }

 private:
  std::shared_ptr<DataManager> _data;
  std::string _state = STATE_PLAYING;
};

}  // namespace

namespace {

platform::HeadlessRuntime::Options runtimeOptions(const std::string& applicationDirectory) {
  platform::HeadlessRuntime::Options options;
  options.applicationDirectory = applicationDirectory;
  return options;
}

}  // namespace

BoardPlayWorld::BoardPlayWorld(const Options& options)
    : _random(options.seed),
      _runtime(std::make_shared<platform::HeadlessRuntime>(runtimeOptions(options.applicationDirectory))),
      _provider(std::make_unique<platform::FakeLocalStoreProvider>()),
      _bus(std::make_shared<EventBusProxy>(nullptr, false)) {
  _storage = std::make_shared<StorageManagerLocalStore>(*_provider, "PelloriaSO", std::nullopt);
  _fileManager = std::make_shared<FileManager>(std::make_shared<FileSource>(_runtime));
  _fileManager->setRootPath(options.applicationDirectory + "/");
  if (testing::preloadFiles(*_fileManager, *_runtime, {LevelFile::PATH}) != 1) {
    _error = "cannot read " + options.applicationDirectory + "/" + LevelFile::PATH;
    return;
  }
  auto notifications = std::make_shared<EmptyNotificationManager>();
  PlayerData::Services player{std::make_shared<PersistentDataManager>(_storage), _bus,
                              [notifications] { return notifications; }, [] { return 1'700'000'000'000.0; },
                              [this] { return _random.next(); }};
  _dataManager = std::make_shared<DataManager>(DataManager::Services{player, _fileManager, _storage, {}});
  try {
    _dataManager->initialize();
  } catch (const FrameworkError& error) {
    _error = error.what();
    return;
  }
  _dataManager->setIsBonusLevel(options.isBonus);
  _dataManager->setIsHardMode(options.isHardMode);
  _panel = std::make_shared<HostingPanel>(_dataManager);
  startLevel(options.level);
}

void BoardPlayWorld::startLevel(int level) {
  if (!_dataManager) return;
  if (_board) _board->destroy();
  _dataManager->setCurrentLevel(level);
  GridObject::Services objects;  // no pictures and no sounds: only the rules are played
  objects.tweens = &_tweens;
  objects.random = &_random;
  objects.dataManager = _dataManager;
  _board = Board::create({objects, _dataManager, _bus, &_random});
  _board->initialize(_panel);
  _error = _board->levelBuildError();
}

BoardPlayWorld::~BoardPlayWorld() {
  if (_board) _board->destroy();
  _tweens.killAll();
}

}  // namespace pelloria
