#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/IPlayPartsMaker.h"
#include "data/PlayerData.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class Texture;
}

namespace pelloria {

class GoalCriteria;
class IFileManager;
class IStorageManager;
class LevelData;
class LevelFile;
class LevelsData;
class PartyParticle;

// The running level's shared state: which level, bonus or hat variant, moves, score, Mama
// matches, goals, tutorial id and pause. It owns the level table and the player record, keeps
// the tile and eye images every tile draws from and the party particles, and gives the play
// screen its level-start and win hooks. "numMovesMadeChanged" and "scoreChanged" are
// dispatched on it at every write of those two values.
class DataManager : public platform::EventDispatcher {
 public:
  using TextureLookup = std::function<std::shared_ptr<platform::Texture>(const std::string&)>;
  using Textures = std::vector<std::shared_ptr<platform::Texture>>;

  static constexpr int NUM_TILE_COLORS = 4;
  static constexpr int NUM_TILE_SLOTS = 7;
  static constexpr int NUM_PARTY_PARTICLES = 100;
  static constexpr const char* LOG_LEVEL_REFUSED = "Level refused";
  static constexpr const char* LOG_GOAL_NEVER_MET = "Goal never met";

  struct Services {
    PlayerData::Services player;
    std::shared_ptr<IFileManager> fileManager;
    std::shared_ptr<IStorageManager> storageManager;
    // The texture manager's getTextureInAtlas; a name no atlas holds gives null.
    TextureLookup textureInAtlas;
    // The goals and the party particles, which the engine makes.
    std::shared_ptr<IPlayPartsMaker> playParts;
  };

  explicit DataManager(Services services);

  // Reads the level file and the stored records, takes the images. Throws FrameworkError when
  // the level file is missing or refused whole: the game cannot start without it.
  void initialize();
  // The player's highest accessible level as the stored level records show it: at the start,
  // so a game started on a level sees the player's progress, and again at level select.
  void recountHighestLevelAccessible();

  void onResetGame();
  void onFulfilledAllCriteria();
  void onWonLevel();

  // The high scores of the regular levels 1 to 150 added up.
  double getSumOfAllLevelScores() const;
  // Shows that sum as the score and hands it to the hosting page: its "setScore" with the number,
  // then its "go". Without a page (the desktop) only the score changes.
  void submitScoreToHostPage();

  // Null for a colour or size without an image, so no tile is drawn from a missing texture.
  std::shared_ptr<platform::Texture> getTileTextureForTile(int color, int size, bool isVertical, bool isMovable) const;

  bool areAllGoalsFulfilled() const { return _areAllGoalsFulfilled; }
  // A level without goals is never won by them.
  void setAreAllGoalsFulfilled(bool value) { _areAllGoalsFulfilled = value && _numGoalCriteria > 0; }
  double score() const { return _score; }
  void setScore(double value);
  int currentLevel() const { return _currentLevel; }
  void setCurrentLevel(int value) { _currentLevel = value; }
  const std::string& currentLevelKey() const { return _currentLevelKey; }
  void setCurrentLevelKey(std::string value) { _currentLevelKey = std::move(value); }
  int fueLevelID() const { return _fueLevelID; }
  void setFueLevelID(int value) { _fueLevelID = value; }
  bool isFUELevel() const { return _fueLevelID != -1; }
  bool isBonusLevel() const { return _isBonusLevel; }
  void setIsBonusLevel(bool value) { _isBonusLevel = value; }
  bool isHardMode() const { return _isHardMode; }
  // The level start decides it from the records; a replay of a hat variant sets it.
  void setIsHardMode(bool value) { _isHardMode = value; }
  bool isHardModeEnabled() const { return _isHardModeEnabled; }
  void setIsHardModeEnabled(bool value) { _isHardModeEnabled = value; }
  bool isGamePaused() const { return _isGamePaused; }
  void setIsGamePaused(bool value) { _isGamePaused = value; }
  int mamaMatchesMade() const { return _mamaMatchesMade; }
  void setMamaMatchesMade(int value) { _mamaMatchesMade = value; }
  int numBullySpeechBubblesAppeared() const { return _numBullySpeechBubblesAppeared; }
  void setNumBullySpeechBubblesAppeared(int value) { _numBullySpeechBubblesAppeared = value; }
  int numGoalCriteria() const { return _numGoalCriteria; }
  void setNumGoalCriteria(int value) { _numGoalCriteria = value; }
  int numMovesMade() const { return _numMovesMade; }
  void setNumMovesMade(int value);
  int numMovesAllowed() const { return _numMovesAllowed; }
  void setNumMovesAllowed(int value) { _numMovesAllowed = value; }
  // Negative on a level without a move limit.
  int numMovesLeft() const { return _numMovesAllowed - _numMovesMade; }
  // What a level's end reports as left over: never below 0, so a level without a limit has none.
  int numSurplusMoves() const { return std::max(0, numMovesLeft()); }
  int numSurplusMovesOnLevelEnd() const { return _numSurplusMovesOnLevelEnd; }
  void setNumSurplusMovesOnLevelEnd(int value) { _numSurplusMovesOnLevelEnd = value; }

  // Null while no level of that number exists in its list.
  std::shared_ptr<LevelData> currentLevelData() const;
  const std::shared_ptr<GoalCriteria>& goalCriteria() const { return _goalCriteria; }
  const std::shared_ptr<LevelsData>& levelsData() const { return _levelsData; }
  const std::shared_ptr<PlayerData>& playerData() const { return _playerData; }
  const Textures& tileEyeLTextures() const { return _tileEyeLTextures; }
  const Textures& tileEyeRTextures() const { return _tileEyeRTextures; }
  const std::vector<std::shared_ptr<PartyParticle>>& partyParticles() const { return _partyParticles; }

 private:
  using TileTextures = std::array<std::array<std::shared_ptr<platform::Texture>, NUM_TILE_SLOTS>, NUM_TILE_COLORS>;

  void loadLevelsData();
  void reportUnmeetableGoals(const LevelFile& file) const;
  void loadTextures();
  TileTextures loadTileTextures(const std::string& prefix) const;
  // Null for a name no atlas holds, and while there is no texture manager.
  std::shared_ptr<platform::Texture> texture(const std::string& name) const;
  void makePartyParticles();

  Services _services;
  bool _areAllGoalsFulfilled = false;
  double _score = 0;
  int _currentLevel = 0;
  std::string _currentLevelKey;
  std::shared_ptr<GoalCriteria> _goalCriteria;
  bool _isBonusLevel = false;
  bool _isHardMode = false;
  bool _isHardModeEnabled = true;
  bool _isGamePaused = false;
  int _fueLevelID = -1;
  int _mamaMatchesMade = 0;
  int _numBullySpeechBubblesAppeared = 0;
  int _numGoalCriteria = 0;
  int _numMovesMade = 0;
  int _numSurplusMovesOnLevelEnd = 0;
  int _numMovesAllowed = 0;
  TileTextures _tileTextures;
  Textures _tileEyeLTextures;
  Textures _tileEyeRTextures;
  TileTextures _tileImmovableTextures;
  std::vector<std::shared_ptr<PartyParticle>> _partyParticles;
  std::shared_ptr<LevelsData> _levelsData;
  std::shared_ptr<PlayerData> _playerData;
};

}  // namespace pelloria
