/*
 * Takes StorageModule through its life: construction, initialize() with parameters, lookup of the
 * storage interface, and destroy(). The parameters decide which store of the fake provider is
 * opened, if one is opened at all. Tests save through the interface and then inspect the
 * provider's stores directly to see where the value went.
 */
#include "core/storage/StorageModule.h"

#include <gtest/gtest.h>

#include "core/modules/IModuleInfo.h"
#include "core/modules/ModuleEvent.h"
#include "core/storage/IStorageManager.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

class StorageModuleTest : public ::testing::Test {
 protected:
  // Looks the interface up afresh on each call, so it reflects the module's current state. It
  // gives null once the module has been destroyed.
  std::shared_ptr<IStorageManager> storage() const {
    return module->getRealization(IStorageManager::NAME).as<IStorageManager>();
  }

  // Shared with the module, so tests can inspect the same stores the module writes to.
  std::shared_ptr<platform::FakeLocalStoreProvider> provider = std::make_shared<platform::FakeLocalStoreProvider>();
  std::shared_ptr<StorageModule> module = std::make_shared<StorageModule>(provider);
  ParameterDictionary params;
};

TEST_F(StorageModuleTest, DescribesItself) {
  const auto info = module->getModuleInfo();
  EXPECT_EQ(info->getName(), "StorageModule");
  EXPECT_EQ(info->getVersion(), "1.0.0 stable");
  EXPECT_TRUE(info->getDependencies().empty());
  EXPECT_EQ(module->getInterfaces(), std::vector<std::string>{"com.quorvia.core.storage::IStorageManager"});
}

TEST_F(StorageModuleTest, OpensTheNamedStoreAtTheDefaultLocationAndReportsAtOnce) {
  params[StorageModule::PARAM_SHARED_OBJECT_NAME] = std::string("PelloriaSO");
  int reports = 0;
  auto listener = platform::makeListener([&](platform::Event&) { ++reports; });
  // Must be added before initialize(), which dispatches the event before it returns; a later
  // listener would miss it.
  module->addEventListener(ModuleEvent::EVENT_MODULE_INITIALIZED, listener);

  module->initialize(nullptr, params);

  EXPECT_EQ(reports, 1);
  // A fatal check, because the next line dereferences the result.
  ASSERT_NE(storage(), nullptr);
  storage()->saveData("muted", true);
  EXPECT_EQ(provider->store("PelloriaSO")->get("muted"), platform::LocalValue(true));
}

TEST_F(StorageModuleTest, PathParameterNamesAnotherStore) {
  params[StorageModule::PARAM_SHARED_OBJECT_NAME] = std::string("PelloriaSO");
  params[StorageModule::PARAM_PATH] = std::string("/");
  module->initialize(nullptr, params);
  storage()->saveData("muted", true);
  EXPECT_TRUE(provider->store("PelloriaSO", std::string("/"))->has("muted"));
  // The same name under another path is a separate store, so the default location must stay
  // untouched.
  EXPECT_FALSE(provider->store("PelloriaSO")->has("muted"));
}

// An absent name stays absent: no store called "" on the device, the data of the run in memory.
TEST_F(StorageModuleTest, WithoutANameNoStoreIsOpenedAndTheRunKeepsItsDataInMemory) {
  module->initialize(nullptr, params);
  storage()->saveData("muted", true);
  // Neither initializing nor saving may open a store when no name is given.
  EXPECT_EQ(provider->openCount(), 0);
  EXPECT_EQ(storage()->loadData("muted"), StorageValue(true));
}

TEST_F(StorageModuleTest, ServesOnlyItsInterfaceAndNothingAfterDestroy) {
  // No parameters are needed here: the module still serves its interface from memory, and an
  // unknown interface name gives an empty result.
  module->initialize(nullptr, params);
  EXPECT_FALSE(module->getRealization("com.quorvia.core.eventbus::IQorEventBus"));
  module->destroy();
  EXPECT_EQ(storage(), nullptr);
}

}  // namespace
}  // namespace pelloria
