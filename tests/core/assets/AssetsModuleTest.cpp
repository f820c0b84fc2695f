/*
 * Checks AssetsModule inside a bare ApplicationContext and then the resource lists that its
 * ResourceManager creates. The module test starts the module with a runtime as its one parameter
 * and looks up its three managers and their loader factories. The list test uses AssetFixture to
 * watch when a list reports its end, with members loaded beforehand and with a missing file.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "core/ErrorLog.h"
#include "core/app/ApplicationContext.h"
#include "core/app/CommonContextParams.h"
#include "core/assets/AssetsModule.h"
#include "core/assets/LoaderResourceList.h"
#include "core/assets/Resource.h"

namespace pelloria {
namespace {

TEST(AssetsModuleTest, ServesItsThreeManagersWiredToOneAnother) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  auto params = std::make_shared<ParameterDictionary>();
  (*params)[CommonContextParams::PARAM_STAGE] = std::static_pointer_cast<platform::IRuntime>(runtime);
  const auto context = std::make_shared<ApplicationContext>();
  const auto module = std::make_shared<AssetsModule>();
  context->addModule(module);
  context->initialize(params);

  const auto files = context->getRealization<IFileManager>();
  const auto resources = context->getRealization<IResourceManager>();
  ASSERT_TRUE(files && resources && context->getRealization<ITextureManager>());
  EXPECT_EQ(files->rootPath(), "") << "until the start-up sets it";
  for (const char* id : {"LoaderFactoryString", "LoaderFactoryImage", "LoaderFactoryBinary", "LoaderFactoryTexture",
                         "LoaderFactoryTextureBinary", "LoaderFactoryTextureAtlas", "RestoreLoaderFactoryTextureAtlas",
                         "RestoreLoaderFactoryTexture"})
    EXPECT_TRUE(resources->hasFactory(id)) << id;

  std::vector<std::string> reports;
  ErrorLog::setCallback([&](const std::string& trace) { reports.push_back(trace.substr(0, trace.find('\n'))); });
  // An interface the module does not serve gives an empty result and an error report, not an
  // exception.
  EXPECT_FALSE(module->getRealization("com.quorvia.core.storage::IStorageManager"));
  // The callback refers to the local reports vector, so it is removed before that goes out of
  // scope.
  ErrorLog::setCallback(nullptr);
  EXPECT_EQ(reports, std::vector<std::string>{"Error: interface not registred"});
  module->destroy();
}

using ResourceList = testing::AssetFixture;

TEST_F(ResourceList, MembersLoadedBeforeItsLoadCompleteInsideIt) {
  write("a.bin", std::string("a"));
  const auto list = resourceManager->createResourceList();
  list->addBinaryFile("a.bin");
  const auto member = list->getResource("a.bin");
  // Loads the member by itself first, so the list has nothing left to wait for when its own load()
  // is called.
  member->load();
  runUntil([&] { return member->isLoaded(); });
  testing::Reports reports;
  reports.listenTo(*list);
  list->load();
  // No frame runs between these calls and the check, so the single "complete" must have been sent
  // synchronously, and this second load() must add none.
  list->load();
  EXPECT_EQ(reports.events, std::vector<std::string>{"complete"}) << "once, inside the first load";

  const auto failing = resourceManager->createResourceList();
  failing->addBinaryFile("missing.bin");
  testing::Reports failed;
  failed.listenTo(*failing);
  failing->load();
  resourceManager->initiateQueueLoading();
  // Unlike the loaded member above, a missing file needs frames to run before the list hears of
  // the failure.
  runUntil([&] { return !failed.events.empty(); });
  EXPECT_EQ(failed.events, std::vector<std::string>{"error"});
  EXPECT_FALSE(failing->isLoaded()) << "dropped after the error";
}

}  // namespace
}  // namespace pelloria
