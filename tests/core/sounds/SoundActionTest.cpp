/*
 * Checks the start-up action that reads the sound list and starts the sound manager with it. The
 * list has to be in the file manager's cache when the action runs, and completion is reported once
 * the manager is initialized. A missing or broken list is logged and still reported as completed,
 * so the game goes on without sounds. A call to prepare before execute can have the listed sounds
 * read early, and the run then adds them without a second read.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "core/app/preloader/ApplicationPreloaderActionEvent.h"
#include "core/app/preloader/SoundManagerInitializationAction.h"
#include "core/assets/FileInfo.h"
#include "core/assets/IFile.h"

namespace pelloria {
namespace {

class SoundAction : public test::ManagerFixture {
 protected:
  // The list as the asset list leaves it: a loaded file in the file manager's cache.
  void cacheList(const std::string& text) {
    write(SoundManagerInitializationAction::FILE_SOUNDS_CONFIG, std::vector<std::uint8_t>(text.begin(), text.end()));
    const auto file = fileManager->createFileFromFileInfo(FileInfo(SoundManagerInitializationAction::FILE_SOUNDS_CONFIG));
    file->load();
    // Loading ends on a later frame, so the frames are run until then, 30 at most.
    for (int frame = 0; frame < 30 && !file->isLoaded(); ++frame) runtime->runFrames(1);
  }
  // The new shelf takes the place of the fixture's, which has no sound manager. It starts empty,
  // so both asset managers have to be added again.
  void provide() {
    auto shelf = std::make_shared<test::Shelf>();
    shelf->addRealization<IFileManager>(fileManager);
    shelf->addRealization<IResourceManager>(resourceManager);
    shelf->addRealization<ISoundManager>(std::static_pointer_cast<ISoundManager>(manager));
    context->setRealizationProvider(shelf);
  }
  void execute() {
    provide();
    // Both listeners go on before execute, because a missing or broken list is reported inside
    // that call. Failures land in the same list, so a test that expects exactly one completed
    // event also rules them out.
    action->addEventListener(ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED, _done);
    action->addEventListener(ApplicationPreloaderActionEvent::EVENT_ACTION_FAILED, _done);
    action->execute(context);
  }

  std::shared_ptr<SoundManagerInitializationAction> action = std::make_shared<SoundManagerInitializationAction>();
  std::vector<std::string> reports;

 private:
  platform::Listener _done = platform::makeListener([this](platform::Event& event) { reports.push_back(event.type()); });
};

TEST_F(SoundAction, StartsTheManagerFromTheCachedListAndCompletesWhenItIsInitialized) {
  writeWav("s/a.wav", 100);
  cacheList(R"(<sounds><sound path="s/a.wav" preload="1"/></sounds>)");
  execute();
  EXPECT_TRUE(trace.contains("4: Log :  --- Preloader action execution. Sound Manager initialization started"));
  // The sound still has to be read and decoded, which takes further frames.
  EXPECT_TRUE(reports.empty());
  for (int frame = 0; frame < 30 && reports.empty(); ++frame) runtime->runFrames(1);
  EXPECT_EQ(reports, std::vector<std::string>{ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED});
  EXPECT_TRUE(trace.contains("4: Log :  --- Preloader action execution. Sound Manager initialization completed"));
  EXPECT_TRUE(manager->getSound("a"));
}

// The head start waits for the list as the shared assets load it, then has its sounds read
// and decoded; they are added, once, only when the action runs.
TEST_F(SoundAction, TheHeadStartReadsTheListsSoundsOnceTheListArrivesAndTheRunAddsThem) {
  writeWav("s/a.wav", 100);
  const std::string text = R"(<sounds><sound path="s/a.wav" preload="1"/></sounds>)";
  write(SoundManagerInitializationAction::FILE_SOUNDS_CONFIG, std::vector<std::uint8_t>(text.begin(), text.end()));
  countReads();
  const auto list = fileManager->createFileFromFileInfo(FileInfo(SoundManagerInitializationAction::FILE_SOUNDS_CONFIG));
  provide();
  // The list is known to the file manager but not loaded yet, so prepare has nothing to read at
  // this point. The load on the next line is what sets off the reading of the sounds.
  action->prepare(context);
  list->load();
  runtime->runFrames(5);
  EXPECT_EQ(readsOf("s/a.wav"), 1);
  // The file has been read once by now, but the manager must not hold the sound before the action
  // runs.
  EXPECT_EQ(manager->getNumSounds(), 0);
  EXPECT_FALSE(trace.contains("4: Log :  --- Preloader action execution. Sound Manager initialization started"));
  execute();
  for (int frame = 0; frame < 30 && reports.empty(); ++frame) runtime->runFrames(1);
  EXPECT_EQ(reports, std::vector<std::string>{ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED});
  EXPECT_TRUE(manager->getSound("a"));
  // The count is still 1, so the run used what the head start had read.
  EXPECT_EQ(readsOf("s/a.wav"), 1);
}

TEST_F(SoundAction, AMissingListIsLoggedAndTheGameStartsSilent) {
  execute();
  // No frames are run here: the report comes within execute.
  EXPECT_EQ(reports, std::vector<std::string>{ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED});
  EXPECT_TRUE(trace.contains("4: Log :  --- Sound list assets/config/sounds.xml is missing: the game starts without sounds"));
  EXPECT_EQ(manager->getNumSounds(), 0);
}

TEST_F(SoundAction, ABrokenListIsLoggedByName) {
  cacheList("<sounds><sound path=");
  execute();
  EXPECT_EQ(reports, std::vector<std::string>{ApplicationPreloaderActionEvent::EVENT_ACTION_COMPLETED});
  bool logged = false;
  for (const auto& line : trace.lines)
    logged |= line.rfind("4: Log :  --- Sound list assets/config/sounds.xml cannot be read (", 0) == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace pelloria
