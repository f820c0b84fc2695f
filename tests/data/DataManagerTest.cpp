/*
 * Runs the data manager against a level file written into a temporary application folder, stored
 * player records and an atlas of named dummy textures. A test may first change the level file or
 * the storage, then calls start(), which writes and preloads the file and initializes the manager.
 * Play is imitated by choosing a level, resetting the game, counting moves and reporting the win.
 * The checks then read the level records, the player's lives and highest level, and the events and
 * page calls that went out. Storage belongs to the fixture, so records carry over when one test
 * starts several managers.
 */
#include "data/DataManager.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/GameModelFixture.h"
// After the fixture: the trace capture's namespace would hide gtest's inside ours.
#include "constants/GameProperties.h"
#include "constants/SaveDataKeys.h"
#include "core/TraceCapture.h"
#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/PreloadedFiles.h"
#include "core/common/FrameworkError.h"
#include "core/plexa/FakeHostingPage.h"
#include "data/LevelData.h"
#include "data/LevelFile.h"
#include "data/LevelFileFixture.h"
#include "data/LevelsData.h"
#include "engine/PartyParticle.h"
#include "engine/PlayPartsMaker.h"
#include "events/GameEvent.h"
#include "events/PushNotificationEvent.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TexturePage.h"

namespace pelloria {
namespace {

using ::testing::ElementsAre;

// A level's text with a move limit and a layout. The layout matters: a level with the limit alone
// is refused, as the last test shows.
std::string limits(int moves) {
  return "<_nMovesAllowed>" + std::to_string(moves) + "</_nMovesAllowed>" + LevelFileFixture::PLAIN_LAYOUT;
}

// The game atlas as a table of names; a name left out is not in any atlas.
class Atlas {
 public:
  explicit Atlas(std::set<std::string> missing) : _missing(std::move(missing)) {}

  std::shared_ptr<platform::Texture> operator()(const std::string& name) {
    // Stands for an image the atlas does not have; nothing is stored, so nameOf() can never return
    // a missing name.
    if (_missing.count(name)) return nullptr;
    auto& texture = _textures[name];
    // Made at the first request and kept, so that a name always gives the same texture. nameOf()
    // depends on this, since it finds the name by comparing pointers.
    if (!texture) texture = platform::TexturePage::create(_context, 4, 4);
    return texture;
  }
  std::string nameOf(const std::shared_ptr<platform::Texture>& texture) const {
    for (const auto& [name, known] : _textures)
      if (known == texture) return name;
    return "";
  }

 private:
  std::set<std::string> _missing;
  std::shared_ptr<platform::RenderContext> _context =
      std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
  std::map<std::string, std::shared_ptr<platform::Texture>> _textures;
};

class DataManagerTest : public test::GameModelFixture {
 protected:
  void SetUp() override {
    // The base class must go first: the folder, the storage and the clock used here come from it.
    GameModelFixture::SetUp();
    runtime = std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.applicationDirectory = (folder / "app").string()});
    fileManager = std::make_shared<FileManager>(std::make_shared<FileSource>(runtime));
    // This must be the folder writeLevelFile() writes to, or the preload finds nothing. The path
    // ends in a slash like the other roots set here.
    fileManager->setRootPath((folder / "app").string() + "/");
  }

  void writeLevelFile(const std::string& text) {
    const auto path = folder / "app" / LevelFile::PATH;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before anything reads it. An older file is replaced.
    std::ofstream(path) << text;
  }

  // Can be called again within a test: each call gives a new manager and a new atlas over the same
  // storage. Records that the manager should find at its start must be stored before this call.
  std::shared_ptr<DataManager> start(std::set<std::string> missingImages = {}) {
    writeLevelFile(levels.text());
    // The manager does not fetch the level file itself; without this step initialize() throws.
    preloadLevelFile();
    atlas = std::make_shared<Atlas>(std::move(missingImages));
    auto manager = std::make_shared<DataManager>(
        DataManager::Services{playerServices(), fileManager, storage,
                              [atlas = atlas](const std::string& name) { return (*atlas)(name); },
                              std::make_shared<PlayPartsMaker>()});
    manager->initialize();
    return manager;
  }

  // As the preloader does before the game exists.
  int preloadLevelFile() { return testing::preloadFiles(*fileManager, *runtime, {LevelFile::PATH}); }

  // The level select's choice, then the play screen's level start.
  void startLevel(DataManager& manager, int level, bool isBonus = false) {
    // The number and the bonus flag are set before the reset, because the reset starts whichever
    // level they select.
    manager.setCurrentLevel(level);
    manager.setIsBonusLevel(isBonus);
    manager.onResetGame();
  }

  LevelFileFixture levels;
  std::shared_ptr<platform::HeadlessRuntime> runtime;
  std::shared_ptr<FileManager> fileManager;
  std::shared_ptr<Atlas> atlas;
};

TEST_F(DataManagerTest, AfterInitialize) {
  auto manager = start();
  EXPECT_EQ(manager->currentLevel(), 0);
  EXPECT_EQ(manager->fueLevelID(), -1);
  EXPECT_FALSE(manager->isFUELevel());
  EXPECT_TRUE(manager->isHardModeEnabled());
  EXPECT_EQ(manager->numMovesLeft(), 0);
  EXPECT_NE(manager->goalCriteria(), nullptr);
  // Indexes 0 to 150, so 151 is the first number past the end.
  EXPECT_EQ(manager->levelsData()->levels().size(), 151u);
  EXPECT_EQ(manager->playerData()->numCurrency(), 190);
  ASSERT_EQ(manager->partyParticles().size(), 100u);
  for (const auto& particle : manager->partyParticles()) {
    EXPECT_FALSE(particle->visible());
    EXPECT_EQ(particle->numChildren(), 1);
  }
}

TEST_F(DataManagerTest, ImagesComeFromTheAtlasByName) {
  // Leaves out one image that a case below asks for, to show that a missing picture gives a null
  // texture.
  auto manager = start({"tile3_3"});
  auto names = [&](const DataManager::Textures& textures) {
    std::vector<std::string> result;
    for (const auto& texture : textures) result.push_back(atlas->nameOf(texture));
    return result;
  };
  EXPECT_THAT(names(manager->tileEyeLTextures()), ElementsAre("eye_open", "eye_asleep", "eye_shutL"));
  EXPECT_THAT(names(manager->tileEyeRTextures()), ElementsAre("eye_open", "eye_asleep", "eye_shutR"));

  // Sizes 4 and 5 reuse the images of sizes 2 and 3: colour 3, size 4, lying and immovable gives
  // "tileImmovable3_2h". Only the size 2 images carry v or h; the others ignore the direction.
  // Sizes 0 and 6 and colours -1 and 4 are out of range and give none.
  struct Case {
    int color, size;
    bool isVertical, isMovable;
    const char* image;  // "" for none
  } cases[] = {
      {1, 2, true, true, "tile1_2v"},       {3, 4, false, false, "tileImmovable3_2h"},
      {3, 2, false, false, "tileImmovable3_2h"}, {0, 1, false, true, "tile0_1"},
      {2, 4, true, true, "tile2_2v"},       {2, 3, true, false, "tileImmovable2_3"},
      {3, 3, false, true, ""},  // not in the atlas
      {1, 5, true, true, "tile1_3"},  {2, 5, false, false, "tileImmovable2_3"},  // the square stretched
      {1, 6, false, true, ""},  {1, 0, false, true, ""},  {4, 1, false, true, ""}, {-1, 1, false, true, ""},
  };
  for (const Case& c : cases) {
    const auto texture = manager->getTileTextureForTile(c.color, c.size, c.isVertical, c.isMovable);
    EXPECT_EQ(texture ? atlas->nameOf(texture) : "", c.image) << c.color << " " << c.size;
  }
}

TEST_F(DataManagerTest, NoSparkleImageGivesBodilessParticles) {
  // The particles are still made, only without a child, so code that uses them needs no special
  // case.
  auto manager = start({PartyParticle::TEXTURE_NAME});
  EXPECT_EQ(manager->partyParticles().front()->numChildren(), 0);
}

TEST_F(DataManagerTest, HardModeNeedsAWinTheNextZoneAndTheSwitch) {
  // Stored before the start so that the manager loads them as wins: regular level 12 and bonus
  // level 2.
  storage->saveData(SaveDataKeys::didCompleteLevel(12, false), true);
  storage->saveData(SaveDataKeys::didCompleteLevel(2, true), true);
  struct Case {
    int level;
    bool isBonus;
    int highestLevel;
    bool isHardModeEnabled;
    // The first two rows meet the three conditions. Each later row breaks one: highest level 20 is
    // too low for level 12, the switch is off, level 13 was never won, and a bonus level has no
    // hard mode even when won.
    bool isHardMode;
  } cases[] = {
      {12, false, 60, true, true},  {12, false, 28, true, true},  {12, false, 20, true, false},
      {12, false, 60, false, false}, {13, false, 60, true, false}, {2, true, 151, true, false},
  };
  auto manager = start();
  for (const Case& c : cases) {
    manager->playerData()->setHighestLevelAccessible(c.highestLevel);
    manager->setIsHardModeEnabled(c.isHardModeEnabled);
    startLevel(*manager, c.level, c.isBonus);
    EXPECT_EQ(manager->isHardMode(), c.isHardMode) << c.level << " at " << c.highestLevel;
  }
}

TEST_F(DataManagerTest, ChangeEventsFireAtEveryWrite) {
  auto manager = start();
  std::vector<std::string> seen;
  auto listener = platform::makeListener([&](platform::Event& event) { seen.push_back(event.type()); });
  manager->addEventListener(GameEvent::NUM_MOVES_MADE_CHANGED, listener);
  manager->addEventListener(GameEvent::SCORE_CHANGED, listener);
  manager->setNumMovesMade(0);
  // The same value again still fires, so a listener cannot take an event as proof of a change.
  manager->setNumMovesMade(0);
  manager->setScore(4);
  startLevel(*manager, 3);
  // Three events come from the setters and two from the level start, which writes the moves before
  // the score.
  EXPECT_THAT(seen, ElementsAre("numMovesMadeChanged", "numMovesMadeChanged", "scoreChanged", "numMovesMadeChanged",
                                "scoreChanged"));
  EXPECT_EQ(manager->score(), 0);
}

TEST_F(DataManagerTest, GoalsAreMetOnlyOnALevelWithGoals) {
  auto manager = start();
  manager->setAreAllGoalsFulfilled(true);
  // The level has no goals yet, so the flag just set does not count.
  EXPECT_FALSE(manager->areAllGoalsFulfilled());
  manager->setNumGoalCriteria(2);
  manager->setAreAllGoalsFulfilled(true);
  EXPECT_TRUE(manager->areAllGoalsFulfilled());
  startLevel(*manager, 3);
  // Starting a level must clear the result of the one before, or it would begin as already
  // fulfilled.
  EXPECT_FALSE(manager->areAllGoalsFulfilled());
}

TEST_F(DataManagerTest, AWinWithoutAMoveLimitRecordsNoSurplus) {
  levels.level(5, limits(0));
  auto manager = start();
  startLevel(*manager, 5);
  manager->setNumMovesAllowed(0);
  for (int i = 1; i <= 4; ++i) manager->setNumMovesMade(i);
  // Moves left are allowed minus made, 0 - 4 = -4, and are not held at zero; only the recorded
  // surplus is.
  EXPECT_EQ(manager->numMovesLeft(), -4);
  manager->onWonLevel();
  manager->onFulfilledAllCriteria();
  EXPECT_EQ(manager->numSurplusMovesOnLevelEnd(), 0) << "never a negative surplus";
  EXPECT_EQ(manager->currentLevelData()->fewestMovesUsed(), 4);
  EXPECT_TRUE(manager->currentLevelData()->didCompleteHardMode());
}

TEST_F(DataManagerTest, AFirstWinRaisesTheHighestLevelAndTellsThePushService) {
  auto manager = start();
  auto pushed = busEvents<PushNotificationEvent::LevelCompleted>(PushNotificationEvent::ON_PLAYER_COMPLETE_LEVEL);
  manager->playerData()->setHighestLevelAccessible(7);
  startLevel(*manager, 7);
  manager->onWonLevel();
  EXPECT_EQ(manager->playerData()->highestLevelAccessible(), 8);
  ASSERT_EQ(pushed->size(), 1u);
  // The event carries the newly opened level, 8, and not the level that was won, 7.
  EXPECT_EQ(pushed->front().level, 8);
  EXPECT_EQ(storage->loadData(SaveDataKeys::didCompleteLevel(7, false)), StorageValue(true));

  // Winning a level below the highest one must neither move the highest level nor send a second
  // event.
  startLevel(*manager, 3);
  manager->onWonLevel();
  EXPECT_EQ(manager->playerData()->highestLevelAccessible(), 8);
  EXPECT_EQ(pushed->size(), 1u);
}

// Counted from the stored records at the start, before level select opens, so a game opened
// straight on a level sees the player's progress, as the ad gates and the lives do.
TEST_F(DataManagerTest, TheHighestLevelIsCountedFromTheStoredRecordsAtTheStart) {
  // The wins pile up in the storage from row to row. The highest level is one above the highest
  // win, gaps included: after a win on 12 it is 13 although 3 to 11 are open, and a later win on 5
  // leaves it at 13.
  const struct {
    int won;  // a further level won, 0 for none
    int highest;
  } steps[] = {{0, 1}, {1, 2}, {2, 3}, {12, 13}, {5, 13}, {GameProperties::NUM_LEVELS, GameProperties::NUM_LEVELS + 1}};
  for (const auto& step : steps) {
    if (step.won > 0) storage->saveData(SaveDataKeys::didCompleteLevel(step.won, false), true);
    // A new manager for each row, because the count is made when it starts.
    EXPECT_EQ(start()->playerData()->highestLevelAccessible(), step.highest) << "level " << step.won << " won";
  }
}

TEST_F(DataManagerTest, ABonusWinGoesToTheBonusRecord) {
  auto manager = start();
  startLevel(*manager, 2, true);
  manager->setNumMovesMade(9);
  manager->onWonLevel();
  manager->onFulfilledAllCriteria();
  // The regular level 2 shares the number but not the record, so it must still show no win and no
  // moves.
  EXPECT_EQ(manager->levelsData()->bonusLevels()[2]->fewestMovesUsed(), 9);
  EXPECT_TRUE(manager->levelsData()->bonusLevels()[2]->didCompleteLevel());
  EXPECT_EQ(manager->levelsData()->levels()[2]->fewestMovesUsed(), 0);
  EXPECT_FALSE(manager->levelsData()->levels()[2]->didCompleteLevel());
}

TEST_F(DataManagerTest, AWinGivesALifeBack) {
  auto manager = start();
  auto& player = *manager->playerData();
  player.setHighestLevelAccessible(20);
  startLevel(*manager, 12);
  startLevel(*manager, 13);
  EXPECT_EQ(player.getNumLivesLeft(), 3);
  // Lives are kept as the time when they will be full again, 30 minutes for each one missing. Two
  // level starts take two lives, so 60 minutes remain and three lives are left; the win takes 30
  // minutes off, which makes four.
  EXPECT_EQ(player.timestampWhenLivesFull(), now + 60 * MINUTE);
  manager->onWonLevel();
  EXPECT_EQ(player.timestampWhenLivesFull(), now + 30 * MINUTE);
  EXPECT_EQ(player.getNumLivesLeft(), 4);
}

TEST_F(DataManagerTest, ALevelOpenedAtStartUpTakesNoLifeAndItsWinStillGivesOne) {
  // 90 minutes until full means three lives are missing at the start.
  storeRecord(R"({"numCurrency":10,"timestampWhenLivesFull":)" + std::to_string(now + 90 * MINUTE) + "}");
  auto manager = start();
  auto& player = *manager->playerData();
  // The highest accessible level is 1 until the level select has been shown.
  startLevel(*manager, 40);
  // Level 40 lies above the highest accessible level, so starting it costs nothing. The win still
  // takes 30 minutes off, leaving 60 and three lives, and raises the highest level to 41.
  EXPECT_EQ(player.timestampWhenLivesFull(), now + 90 * MINUTE);
  manager->onWonLevel();
  EXPECT_EQ(player.timestampWhenLivesFull(), now + 60 * MINUTE);
  EXPECT_EQ(player.highestLevelAccessible(), 41);
  EXPECT_EQ(player.getNumLivesLeft(), 3);
}

TEST_F(DataManagerTest, TheSumOfTheRegularHighScoresGoesToTheHostingPageAsTheScore) {
  auto manager = start();
  const auto& data = *manager->levelsData();
  // Scores go straight into the records, without playing. The high bonus score of 100 would stand
  // out in the sum if it were counted.
  data.levels()[1]->onWonLevel(10);
  data.levels()[150]->onWonLevel(5);
  data.bonusLevels()[1]->onWonLevel(100);
  EXPECT_EQ(manager->getSumOfAllLevelScores(), 15) << "level 0 and the bonus levels do not count";

  manager->submitScoreToHostPage();
  EXPECT_EQ(manager->score(), 15) << "without a page only the score changes";
  {
    // The page is there only within this block. It is installed after the first submit, so its
    // call list holds the second one alone.
    test::InstalledPage hosting;
    data.levels()[2]->onWonLevel(7);
    manager->submitScoreToHostPage();
    EXPECT_EQ(manager->score(), 22);
    ASSERT_EQ(hosting.page->calls.size(), 2u);
    // The order matters: the value is set first, 15 + 7 = 22, and then a call without arguments
    // follows.
    EXPECT_EQ(hosting.page->calls[0].function, "setScore");
    EXPECT_EQ(hosting.page->calls[0].arguments, std::vector<platform::json::Value>{22});
    EXPECT_EQ(hosting.page->calls[1].function, "go");
    EXPECT_TRUE(hosting.page->calls[1].arguments.empty());
  }
}

TEST_F(DataManagerTest, ALevelNumberOutsideTheListsHasNoRecord) {
  auto manager = start();
  // One below the first index and one past the last. The two win calls have no check of their own;
  // they only have to get through without a record.
  for (int level : {-1, 151}) {
    startLevel(*manager, level);
    EXPECT_EQ(manager->currentLevelData(), nullptr);
    EXPECT_FALSE(manager->isHardMode());
    manager->onFulfilledAllCriteria();
    manager->onWonLevel();
  }
  // Level 7 exists as a regular level but lies outside the bonus list, so the bonus flag decides
  // which list is searched.
  startLevel(*manager, 7, true);
  EXPECT_EQ(manager->currentLevelData(), nullptr);
}

TEST_F(DataManagerTest, AMissingOrRefusedLevelFileStopsTheStart) {
  fileManager->setRootPath((folder / "nowhere").string() + "/");
  EXPECT_EQ(preloadLevelFile(), 0);
  // No image lookup and no parts maker are given: the start has to fail on the level file before
  // it needs them.
  auto services = DataManager::Services{playerServices(), fileManager, storage, {}};
  EXPECT_THROW(DataManager(services).initialize(), FrameworkError);

  // This time the file is found and loaded, but its counts are refused, so the failure comes from
  // reading its content.
  levels.counts(151, -1);
  fileManager->setRootPath((folder / "app").string() + "/");
  writeLevelFile(levels.text());
  EXPECT_EQ(preloadLevelFile(), 1) << "a file that gave up is read afresh when asked again";
  EXPECT_THROW(DataManager(services).initialize(), FrameworkError);
}

TEST_F(DataManagerTest, RefusedLevelsAreLoggedByNumber) {
  // Has a move limit but no layout, unlike the text limits() makes. The level is refused and
  // logged, yet its limit of 20 can still be read.
  levels.level(9, "<_nMovesAllowed>20</_nMovesAllowed>");
  ::pelloria::testing::TraceCapture trace;
  auto manager = start();
  bool logged = false;
  for (const auto& line : trace.lines) logged |= line.find("level 9") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(manager->levelsData()->getNumMovesAllowed(9, false, false), 20);
}

}  // namespace
}  // namespace pelloria
