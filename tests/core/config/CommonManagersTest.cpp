/*
 * Checks how the CommonManagers locator fills itself from an application context, becomes the one
 * process-wide instance and is let go again. For each test the fixture starts a game context,
 * preloads the level file and clears the recorded lookups; the test then creates its locators from
 * that context. The instance outlasts a single test unless it is forgotten, so the fixture does
 * that before and after. A locator lives only as long as someone holds the pointer that create()
 * returns, which is why the tests keep it in a local variable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConfiguredContext.h"
#include "TempFolder.h"
#include "ads/EmptyAdMediator.h"
#include "constants/GameProperties.h"
#include "core/CommonManagers.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/app/IScreenResolutionResolver.h"
#include "core/assets/IFileManager.h"
#include "core/assets/PreloadedFiles.h"
#include "core/splittest/ISplitTestManager.h"
#include "core/splittest/SplitTestData.h"
#include "core/splittest/SplitTestManager.h"
#include "core/storage/IStorageManager.h"
#include "core/timer/ITimerManager.h"
#include "core/timer/TickTimer.h"
#include "data/DataManager.h"
#include "data/LevelFile.h"
#include "game/GameLayerManagers.h"
#include "game/notifications/EmptyNotificationManager.h"

namespace pelloria {
namespace {

using testing::ConfiguredContext;

// Notes every lookup, so a test can read the order in which the locator asks for its services.
class RecordingContext : public ApplicationContext {
 public:
  // The name is noted before the lookup is passed on, so a service that is not provided is listed
  // as well.
  Realization getRealizationByName(std::string_view name) const override {
    lookups.emplace_back(name);
    return ApplicationContext::getRealizationByName(name);
  }
  // Mutable because the overridden lookup is const.
  mutable std::vector<std::string> lookups;
};

// Counts destroy() calls without passing them to the base class, so a test can tell which of two
// mediators the locator ended.
class CountingAdMediator : public EmptyAdMediator {
 public:
  void destroy() override { ++destroyed; }
  int destroyed = 0;
};

class CommonManagersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forgetting also clears the memory that a locator was ever made. Without it the next create()
    // would give an empty locator, even if the earlier instance had already expired.
    CommonManagers::forgetInstance();
    context = setup.start<RecordingContext>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
    // context that did not finish starting.
    ASSERT_TRUE(setup.initialized);
    // As the start-up does before preloading: the application's files lie in the build folder.
    context->getRealization<IFileManager>()->setRootPath(std::string(PELLORIA_BINARY_DIR) + "/");
    // Done before any create(), because creating the locator also initialises the data manager and
    // its level data.
    ASSERT_EQ(testing::preloadFiles(*context->getRealization<IFileManager>(), *setup.runtime, {LevelFile::PATH}), 1);
    // Drops the fixture's own lookups, leaving only those a test causes.
    context->lookups.clear();
  }
  void TearDown() override { CommonManagers::forgetInstance(); }

  // Declared before the context and so destroyed after it: the runtime and the data folder are
  // still there when the fixture lets the context go.
  ConfiguredContext setup;
  std::shared_ptr<RecordingContext> context;
};

// The whole sequence is compared, so an added, dropped or repeated lookup fails just as a swapped
// one does. Repeats are meant: the storage manager is asked for three times, for the persistent
// data, as a member and by the achievement manager.
TEST_F(CommonManagersTest, LooksTheServicesUpInTheOrderOfItsMembers) {
  const auto managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  const std::vector<std::string> expected = {
      "com.quorvia.core.assets::IFileManager",  // the achievement manager's rules file
      "com.quorvia.core.analytic::IAnalyticManager",
      "com.quorvia.core.plexa::ICommunicationManager",  // none is provided: null, and no mirror
      "com.quorvia.core.animation::ISkeletalAnimationManager",
      "com.quorvia.core.eventbus::IQorEventBus",
      "com.quorvia.core.assets::IFileManager",
      "com.quorvia.core.fsm::IFSMFactory",
      "com.quorvia.core.gameservice::IGameServicesProvider",
      "com.quorvia.core.ui::IGuiBuilder",
      "com.quorvia.core.localization::ILocalizationManager",
      "com.quorvia.core.panels::IPanelManager",
      "com.quorvia.core.storage::IStorageManager",  // for the persistent-data manager
      "com.quorvia.core.poolmanager::IPoolManager",
      "com.quorvia.core.app::IScreenResolutionResolver",
      "com.quorvia.core.sounds::ISoundManager",
      "com.quorvia.core.storage::IStorageManager",
      "com.quorvia.core.assets::ITextureManager",
      // The achievement manager's initialisation, after every member is filled, and its queue.
      "com.quorvia.core.gameservice::IGameServicesProvider",
      "com.quorvia.core.storage::IStorageManager",
  };
  EXPECT_EQ(context->lookups, expected);
}

TEST_F(CommonManagersTest, TheFirstLocatorIsTheInstanceWithEveryMemberFilled) {
  const auto managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  EXPECT_EQ(CommonManagers::instance(), managers);
  EXPECT_TRUE(managers->achievementManager());
  // Until setAdMediator() is called the locator holds the empty mediator, so callers find an
  // object there rather than null.
  EXPECT_TRUE(std::dynamic_pointer_cast<EmptyAdMediator>(managers->adMediator()));
  EXPECT_TRUE(managers->analyticsManager());
  ASSERT_TRUE(managers->dataManager());
  EXPECT_TRUE(managers->dataManager()->playerData());  // initialised
  EXPECT_TRUE(managers->dataManager()->levelsData());
  EXPECT_TRUE(managers->skeletalAnimationManager());
  EXPECT_TRUE(managers->eventBus());
  EXPECT_TRUE(managers->fileManager());
  EXPECT_TRUE(managers->fsmFactory());
  EXPECT_TRUE(managers->gameServicesProvider());
  EXPECT_TRUE(managers->guiBuilder());
  EXPECT_TRUE(managers->localizationManager());
  EXPECT_TRUE(dynamic_cast<EmptyNotificationManager*>(managers->notificationManager().get()));
  EXPECT_TRUE(managers->musicManager());
  EXPECT_TRUE(managers->panelManager());
  EXPECT_TRUE(managers->persistentDataManager());
  EXPECT_TRUE(managers->poolManager());
  EXPECT_TRUE(managers->soundManager());
  EXPECT_TRUE(managers->splitTestManager());
  EXPECT_TRUE(managers->storageManager());
  EXPECT_TRUE(managers->timerManager());
  // The configurator answers for the resolver itself.
  const auto resolver = managers->screenResolutionResolver();
  // Checks for the very same object. The cast gives the address of the configurator's interface
  // part, which is what the resolver pointer holds.
  EXPECT_EQ(resolver.get(), static_cast<IScreenResolutionResolver*>(setup.configurator.get()));
  EXPECT_EQ(resolver->getAssetsSubFolderIndexForTextures(), 1);
  EXPECT_EQ(resolver->getTextureScaleX(), 1);
  EXPECT_EQ(resolver->getTextureScaleY(), 1);
}

// Only the first locator fills itself. A later one makes no lookups and its getters give null, so
// code that needs the services has to go through instance().
TEST_F(CommonManagersTest, ASecondLocatorStaysEmptyAndLeavesTheInstance) {
  const auto first = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  context->lookups.clear();
  const auto second = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  EXPECT_EQ(CommonManagers::instance(), first);
  EXPECT_TRUE(context->lookups.empty());
  EXPECT_FALSE(second->achievementManager());
  EXPECT_FALSE(second->dataManager());
  EXPECT_FALSE(second->adMediator());
  EXPECT_FALSE(second->eventBus());
  EXPECT_FALSE(second->notificationManager());
  EXPECT_FALSE(second->storageManager());
  EXPECT_FALSE(second->timerManager());
}

TEST_F(CommonManagersTest, DestroyEndsTheInstalledMediatorNotTheReplacedOne) {
  const auto managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  const auto nullMediator = std::make_shared<CountingAdMediator>();
  const auto realMediator = std::make_shared<CountingAdMediator>();
  managers->setAdMediator(nullMediator);
  // Replacing a mediator only swaps it: the first one gets no destroy() call, neither now nor when
  // the locator ends.
  managers->setAdMediator(realMediator);
  EXPECT_EQ(managers->adMediator(), realMediator);

  managers->destroy();
  EXPECT_EQ(realMediator->destroyed, 1);
  EXPECT_EQ(nullMediator->destroyed, 0);
  EXPECT_EQ(CommonManagers::instance(), managers);  // emptied, still the instance
  EXPECT_FALSE(managers->adMediator());
  EXPECT_FALSE(managers->dataManager());
  EXPECT_FALSE(managers->eventBus());
  EXPECT_FALSE(managers->notificationManager());
  // Destroying the instance does not free its place, so another locator still stays empty.
  EXPECT_FALSE(CommonManagers::create(context, std::make_unique<GameLayerManagers>())->eventBus());
}

// The locator and its data manager are still held here; only the global lookup comes up empty. The
// refill must then fall back to a notification manager that does nothing and still bring the lives
// to the maximum.
TEST_F(CommonManagersTest, ThePlayerRecordFindsTheNullNotificationManagerWhenNoLocatorIsThere) {
  const auto managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  const auto player = managers->dataManager()->playerData();
  CommonManagers::forgetInstance();
  player->buyRefillLives();  // cancels the lives-full notification through the locator
  EXPECT_EQ(player->getNumLivesLeft(), GameProperties::MAX_LIVES);
}

TEST_F(CommonManagersTest, TheInstanceEndsWithTheGameThatOwnsItAndIsNotMadeAgain) {
  // Only a weak pointer is kept, so the locator ends with this statement unless one of its
  // managers holds it strongly; such a cycle would show in the next check.
  std::weak_ptr<CommonManagers> first = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  EXPECT_TRUE(first.expired());  // nothing it made holds it
  EXPECT_FALSE(CommonManagers::instance());
  EXPECT_FALSE(CommonManagers::create(context, std::make_unique<GameLayerManagers>())->eventBus());
}

TEST_F(CommonManagersTest, TheTimerManagerRunsOnTheRuntimesFramesAndClock) {
  const auto managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  const auto timer = managers->timerManager()->addTimer(std::make_shared<TickTimer>(false));
  setup.runtime->advance(1000);
  // The timer moves on frames, not continuously. One frame is 1000 / 60, about 16.7 ms, so
  // anything from about 983.3 to 1016.7 passes.
  EXPECT_NEAR(timer->elapsed(), 1000, 1000.0 / 60);  // up to the last frame within the second
  EXPECT_GT(managers->timerManager()->elapsedTime(), 0);
}

TEST_F(CommonManagersTest, TheSplitTestDescriptionIsAnApplicationFileUnderTheRootPath) {
  const testing::TempFolder folder("pelloria-locator-root");
  const auto& root = folder.path();
  // Neither copy_file nor ofstream makes missing folders, so they have to exist before both.
  std::filesystem::create_directories(root / "assets" / "config");
  std::filesystem::copy_file(std::filesystem::path(PELLORIA_BINARY_DIR) / LevelFile::PATH, root / LevelFile::PATH);
  context->getRealization<IFileManager>()->setRootPath(root.string() + "/");
  // The test store is shared between runs, so an earlier run's group is forgotten first.
  context->getRealization<IStorageManager>()->saveData(SplitTestData::SAVE_DATA_KEY, std::string());
  const auto managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
  const auto& splitTests = *managers->splitTestManager();

  testing::TraceCapture trace;
  managers->splitTestManager()->assignToGroup();
  EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " " + SplitTestManager::LOG_NO_DESCRIPTION + "," +
                             SplitTestManager::DESCRIPTION_PATH));
  // Without a description the version stays at -1. That is not final, as the next call looks for
  // the file again.
  EXPECT_EQ(splitTests.currentVersion(), -1);

  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before the manager reads it.
  std::ofstream(root / SplitTestManager::DESCRIPTION_PATH)
      << "<splitTest><version>2</version><groups><group id=\"B\"/></groups></splitTest>";
  managers->splitTestManager()->assignToGroup();
  EXPECT_EQ(splitTests.currentVersion(), 2);
  // With a single group the result does not depend on chance.
  EXPECT_EQ(splitTests.currentGroupID(), "B");
}

}  // namespace
}  // namespace pelloria
