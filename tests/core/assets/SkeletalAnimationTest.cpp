/*
 * Drives skeletal animation libraries from files on disk to moving armatures. The fixture writes a
 * small atlas and skeletons into the test folder, and each test loads a library through the
 * manager, then steps the runtime until the resource reports. The manager serves armatures from a
 * loaded library by name and advances them on its clock as frames pass. Loading needs those
 * frames, so a test must run them before it asks for a movie.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "core/animation/SkeletalAnimationManager.h"
#include "platform/skeleton/Armature.h"

namespace pelloria {
namespace {

using testing::Reports;

class SkeletalAnimation : public testing::AssetFixture {
 protected:
  SkeletalAnimation() {
    write("anim/hero.atf", atf(2, 2, 0xFFFFFFFF));
    write("anim/hero.xml", atlasXml({"arm"}));
    write("anim/hero.json", R"({"armature": [{"name": "Hero"}]})");
    write("anim/broken.json", "{ not json");
    // Requests to create textures wait while creation is paused, and a library completes only
    // after its atlas is made.
    textureManager->pauseCreateTextures(false);
    manager->initialize();
  }
  std::shared_ptr<IResource> library(const std::string& name, const std::string& skeleton, Reports& reports) {
    auto resource = manager->createLibraryFromUrls(name, "anim/hero.atf", "anim/hero.xml", skeleton);
    reports.listenTo(*resource);
    resource->load();
    return resource;
  }

  std::shared_ptr<SkeletalAnimationManager> manager = std::make_shared<SkeletalAnimationManager>(
      SkeletalAnimationManager::Services{runtime, resourceManager, fileManager, textureManager, nullptr});
};

TEST_F(SkeletalAnimation, ALibraryLoadsItsFilesAndAtlasAndBuildsArmatures) {
  Reports reports;
  const auto resource = library("hero", "anim/hero.json", reports);
  EXPECT_EQ(manager->createLibraryFromUrls("hero", "anim/hero.atf", "anim/hero.xml", "anim/hero.json"), resource)
      << "the same resource while it loads";
  std::vector<double> progress;
  runUntil([&] {
    // Records a value only when it differs from the last one, so the list holds the steps of
    // progress and not one entry per frame.
    if (progress.empty() || progress.back() != resource->progress()) progress.push_back(resource->progress());
    return !reports.events.empty();
  });
  EXPECT_EQ(reports.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(progress, (std::vector<double>{0, 0.4, 1})) << "files first, then the atlas";
  EXPECT_EQ(textureManager->useCount("anim/hero.atf"), 1) << "the library holds one use of its atlas";

  // An unknown armature name gives null and puts nothing on the clock.
  EXPECT_EQ(manager->getMovie("hero", "Villain"), nullptr);
  EXPECT_EQ(manager->clock().size(), 0u);
  auto hero = manager->getMovie("hero", "Hero");
  ASSERT_TRUE(hero);
  runtime->advance(100);
  // Elapsed time is in seconds: 100 ms of runtime gives 0.1.
  EXPECT_NEAR(hero->elapsed(), 0.1, 0.002) << "advanced on every frame";
  hero.reset();
  runtime->advance(10);
  EXPECT_EQ(manager->clock().size(), 0u) << "the clock holds armatures weakly";

  manager->removeLibrary("hero");
  EXPECT_EQ(manager->getMovie("hero", "Hero"), nullptr);
  EXPECT_EQ(textureManager->useCount("anim/hero.atf"), 0);
  EXPECT_TRUE(textureManager->isTextureAtlas("anim/hero.atf")) << "the atlas stays registered";
}

TEST_F(SkeletalAnimation, ADamagedSkeletonOrMissingFileFailsTheLibrary) {
  for (const char* skeleton : {"anim/broken.json", "anim/missing.json"}) {
    Reports reports;
    library(std::string("lib-") + skeleton, skeleton, reports);
    runUntil([&] { return !reports.events.empty(); });
    // The extra frames would let a second report arrive, so the comparison also proves that the
    // failure is reported once.
    frames(30);
    EXPECT_EQ(reports.events, std::vector<std::string>{"error"}) << skeleton;
  }
}

TEST_F(SkeletalAnimation, AfterDestroyTheFramesNoLongerAdvanceTheClock) {
  Reports reports;
  library("hero", "anim/hero.json", reports);
  runUntil([&] { return !reports.events.empty(); });
  const auto hero = manager->getMovie("hero", "Hero");
  manager->destroy();
  // No frame runs between getMovie and destroy, so an elapsed time of 0 shows that these 100 ms
  // never reached the armature.
  runtime->advance(100);
  EXPECT_EQ(hero->elapsed(), 0);
}

}  // namespace
}  // namespace pelloria
