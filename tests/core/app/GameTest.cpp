/*
 * Builds a real Game on a configured context and checks that destroy() empties the CommonManagers
 * locator without replacing it. The level file is preloaded through the context's file manager
 * before the game is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CommonManagers.h"
#include "core/MakeInitialized.h"
#include "core/app/Application.h"
#include "core/assets/IFileManager.h"
#include "core/assets/PreloadedFiles.h"
#include "data/LevelFile.h"
#include "core/config/ConfiguredContext.h"
#include "data/DataManager.h"
#include "game/Game.h"

namespace pelloria {
namespace {

class GameTest : public ::testing::Test {
 protected:
  // The locator is reached through a static instance, so it is forgotten before and after the test
  // to keep managers from passing between tests.
  void SetUp() override { CommonManagers::forgetInstance(); }
  void TearDown() override { CommonManagers::forgetInstance(); }
};

TEST_F(GameTest, DestroyEndsTheManagersOfItsLocator) {
  testing::ConfiguredContext setup;
  const std::shared_ptr<IApplicationContext> context = setup.start();
  ASSERT_TRUE(setup.initialized);
  context->getRealization<IFileManager>()->setRootPath(std::string(PELLORIA_BINARY_DIR) + "/");
  ASSERT_EQ(testing::preloadFiles(*context->getRealization<IFileManager>(), *setup.runtime, {LevelFile::PATH}), 1);
  const auto game = makeInitialized<Game>(ParameterDictionary{{Application::GAME_PARAM_APPCONTEXT, context}});
  const auto managers = CommonManagers::instance();
  // Shows that the locator was filled, without which the null checks after destroy() would prove
  // nothing.
  ASSERT_TRUE(managers && managers->dataManager());

  game->destroy();

  EXPECT_EQ(CommonManagers::instance(), managers) << "the game still owns the emptied locator";
  EXPECT_EQ(managers->dataManager(), nullptr);
  EXPECT_EQ(managers->musicManager(), nullptr);
}

}  // namespace
}  // namespace pelloria
