/*
 * Builds the level table, player record, goals, images and party particles once, then keeps the
 * running level's counters and hands its outcome to the records. initialize creates the tables
 * that the later methods dereference, so it comes first. currentLevelData picks a record by
 * _currentLevel and _isBonusLevel, so both must be set before onResetGame, onFulfilledAllCriteria
 * and onWonLevel. Progress on one level goes to its LevelData, the player's overall progress to
 * PlayerData.
 */
#include "data/DataManager.h"

#include "constants/GameProperties.h"
#include "core/Logger.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/common/FrameworkError.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/LevelData.h"
#include "data/LevelFile.h"
#include "data/LevelsData.h"
#include "events/GameEvent.h"
#include "events/PushNotificationEvent.h"
#include "platform/sdk/PageBridge.h"

namespace pelloria {
namespace {

// Slots 4 and 5 (size 4) reuse the size-2 images and slot 6 (size 5, a square) the size-3 one:
// the tile stretches its image over its cells.
constexpr std::array<const char*, DataManager::NUM_TILE_SLOTS> TILE_SLOT_ENDINGS = {"_1", "_2v", "_2h", "_3",
                                                                                   "_2v", "_2h", "_3"};

// The result is the second index of the tile textures and follows the order of TILE_SLOT_ENDINGS:
// a vertical size 2 gives slot 1, the "_2v" image. Direction matters for sizes 2 and 4 alone; a
// size outside 1 to 5 gives -1, which must be checked before indexing.
int tileSlot(int size, bool isVertical) {
  switch (size) {
    case 1: return 0;
    case 2: return isVertical ? 1 : 2;
    case 3: return 3;
    case 4: return isVertical ? 4 : 5;
    case 5: return 6;
    default: return -1;
  }
}

// The hosting page's functions that take the score and then show it.
constexpr const char* HOST_PAGE_SET_SCORE = "setScore";
constexpr const char* HOST_PAGE_GO = "go";

// The preloader has loaded the level file into the file manager's cache.
std::string levelFileText(const IFileManager& files) {
  const auto file = files.getFile(LevelFile::PATH);
  if (!file || !file->isLoaded()) throw FrameworkError(std::string("The level file was not loaded: ") + LevelFile::PATH);
  return file->content().text();
}

}  // namespace

DataManager::DataManager(Services services) : _services(std::move(services)) {}

// The level table and the player record must both exist before the recount, which reads one and
// writes the other.
void DataManager::initialize() {
  loadLevelsData();
  _playerData = std::make_shared<PlayerData>(_services.player);
  recountHighestLevelAccessible();
  // weak_from_this is empty until a shared_ptr owns this object, so this cannot move into the
  // constructor. The goals get a weak pointer because this object owns them.
  _goalCriteria =
      _services.playParts->makeGoalCriteria(std::static_pointer_cast<DataManager>(weak_from_this().lock()));
  loadTextures();
  makePartyParticles();
}

void DataManager::recountHighestLevelAccessible() {
  _playerData->setHighestLevelAccessible(_levelsData->highestLevelAccessible());
}

void DataManager::loadLevelsData() {
  const LevelFile::ReadResult read =
      LevelFile::read(levelFileText(*_services.fileManager));
  if (!read.ok()) throw FrameworkError(std::string("The level file is refused: ") + read.error);
  // A refused level does not stop the start: its reason is logged and it stays in the table. Only
  // a file refused whole throws.
  for (const std::string& fault : read.file->faults()) Logger::log(LOG_LEVEL_REFUSED, fault);
  reportUnmeetableGoals(*read.file);
  _levelsData = std::make_shared<LevelsData>(read.file, _services.storageManager);
}

// Such a level can be played but never won: the designer hears of it at every start.
void DataManager::reportUnmeetableGoals(const LevelFile& file) const {
  for (const bool isBonus : {false, true}) {
    for (int i = 0; i < file.numLevels(isBonus); ++i) {
      const std::string name = std::string(isBonus ? "bonus level " : "level ") + std::to_string(i) + ": ";
      // The index stays below numLevels of the same list, so find never returns null here.
      for (const std::string& fault : _services.playParts->unmeetableGoals(file.find(i, isBonus)->goals))
        Logger::log(LOG_GOAL_NEVER_MET, name + fault);
    }
  }
}

void DataManager::loadTextures() {
  // Both eyes use the same order, 0 open, 1 asleep, 2 shut, and differ in the shut image alone.
  _tileEyeLTextures = {texture("eye_open"), texture("eye_asleep"), texture("eye_shutL")};
  _tileEyeRTextures = {texture("eye_open"), texture("eye_asleep"), texture("eye_shutR")};
  _tileTextures = loadTileTextures("tile");
  _tileImmovableTextures = loadTileTextures("tileImmovable");
}

DataManager::TileTextures DataManager::loadTileTextures(const std::string& prefix) const {
  TileTextures textures;
  for (int color = 0; color < NUM_TILE_COLORS; ++color)
    for (int slot = 0; slot < NUM_TILE_SLOTS; ++slot)
      textures[color][slot] = texture(prefix + std::to_string(color) + TILE_SLOT_ENDINGS[slot]);
  return textures;
}

std::shared_ptr<platform::Texture> DataManager::texture(const std::string& name) const {
  return _services.textureInAtlas ? _services.textureInAtlas(name) : nullptr;
}

void DataManager::makePartyParticles() {
  _partyParticles = _services.playParts->makePartyParticles(
      NUM_PARTY_PARTICLES, [this](const std::string& name) { return texture(name); });
}

// Both setters dispatch their events before _isHardMode is worked out, so listeners to them still
// see its former value.
void DataManager::onResetGame() {
  setAreAllGoalsFulfilled(false);
  _mamaMatchesMade = 0;
  setNumMovesMade(0);
  setScore(0);
  const std::shared_ptr<LevelData> level = currentLevelData();
  // The hat variant needs an existing level that was won before, in an unlocked zone, with the
  // switch on and outside the bonus list. A null level ends the test before it is dereferenced.
  _isHardMode = level && level->didCompleteLevel() && _playerData->isHardModeZoneUnlocked(level->zoneIndex()) &&
                _isHardModeEnabled && !_isBonusLevel;
  _playerData->onResetGame();
}

void DataManager::onFulfilledAllCriteria() {
  // Taken now, because the count of moves goes back to 0 at the next reset. With 20 moves allowed
  // and 14 made, 6 are kept.
  _numSurplusMovesOnLevelEnd = numSurplusMoves();
  if (const auto level = currentLevelData()) level->onFulfilledAllCriteria(_numMovesMade);
}

void DataManager::onWonLevel() {
  _playerData->addLives(1);  // the life the start took; while lives are unlimited T only moves further back
  if (const auto level = currentLevelData()) level->onWonLevel(_score);
  const int nextLevel = _currentLevel + 1;
  // Replaying an earlier level ends here: with level 20 accessible, winning level 12 changes
  // nothing more. Winning level 20 opens 21 and sends the notification once, as a repeat win finds
  // 21 already open.
  if (_playerData->highestLevelAccessible() >= nextLevel) return;
  _playerData->setHighestLevelAccessible(nextLevel);
  _services.player.eventBus->dispatchDisplayEventWith(PushNotificationEvent::ON_PLAYER_COMPLETE_LEVEL,
                                                      PushNotificationEvent::LevelCompleted{nextLevel});
}

double DataManager::getSumOfAllLevelScores() const {
  const auto& levels = _levelsData->levels();
  double sum = 0;
  // Starts at 1 to skip the placeholder, and stops at the shorter of the game's level count and
  // the list. The sum is a double, so adding many 32-bit scores cannot overflow.
  for (int level = 1; level <= GameProperties::NUM_LEVELS && level < static_cast<int>(levels.size()); ++level)
    if (levels[level]) sum += levels[level]->highScore();
  return sum;
}

void DataManager::submitScoreToHostPage() {
  // This overwrites the running level's score and notifies its listeners, with or without a page.
  setScore(getSumOfAllLevelScores());
  const auto page = platform::PageBridge::page();
  if (!page) return;
  // The page's own functions take the number; no script text is built from it.
  page->call(HOST_PAGE_SET_SCORE, {_score});
  page->call(HOST_PAGE_GO, {});
}

std::shared_ptr<platform::Texture> DataManager::getTileTextureForTile(int color, int size, bool isVertical,
                                                                      bool isMovable) const {
  const int slot = tileSlot(size, isVertical);
  // Checked before indexing, as the arrays have no bounds check of their own. Colour 1, size 4,
  // vertical passes with slot 4 and gives "tile1_2v".
  if (color < 0 || color >= NUM_TILE_COLORS || slot < 0) return nullptr;
  return (isMovable ? _tileTextures : _tileImmovableTextures)[color][slot];
}

void DataManager::setScore(double value) {
  // Stored before the dispatch, so a listener that calls score() reads the new value; an unchanged
  // value is announced too.
  _score = value;
  dispatchEventWith(GameEvent::SCORE_CHANGED);
}

void DataManager::setNumMovesMade(int value) {
  _numMovesMade = value;
  dispatchEventWith(GameEvent::NUM_MOVES_MADE_CHANGED);
}

// The same number means different levels in the two lists, so _isBonusLevel must change together
// with _currentLevel.
std::shared_ptr<LevelData> DataManager::currentLevelData() const {
  const LevelsData::Records& records = _isBonusLevel ? _levelsData->bonusLevels() : _levelsData->levels();
  if (_currentLevel < 0 || _currentLevel >= static_cast<int>(records.size())) return nullptr;
  return records[_currentLevel];
}

}  // namespace pelloria
