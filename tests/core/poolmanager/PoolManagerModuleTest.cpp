/*
 * Takes the pool manager module through its life in one test: it describes itself before
 * initialize, then serves IPoolManager by name and gives an empty realization for a name it does
 * not serve, and after destroy the pool manager is gone too.
 */
#include "core/poolmanager/PoolManagerModule.h"

#include <gtest/gtest.h>

#include "core/modules/IModuleInfo.h"

namespace pelloria {
namespace {

TEST(PoolManagerModule, DescribesItselfServesThePoolsAndDropsThemOnDestroy) {
  const auto module = std::make_shared<PoolManagerModule>();
  EXPECT_EQ(module->getModuleInfo()->getName(), "PoolManagerModule");
  EXPECT_EQ(module->getModuleInfo()->getVersion(), "1.0.0");
  EXPECT_TRUE(module->getModuleInfo()->getDependencies().empty());
  EXPECT_EQ(module->getInterfaces(), std::vector<std::string>{"com.quorvia.core.poolmanager::IPoolManager"});
  ParameterDictionary params;
  module->initialize(nullptr, params);
  EXPECT_NE(module->getRealization(IPoolManager::NAME).as<IPoolManager>(), nullptr);
  EXPECT_FALSE(module->getRealization("com.quorvia.core.eventbus::IQorEventBus"));
  module->destroy();
  EXPECT_FALSE(module->getRealization(IPoolManager::NAME));
}

}  // namespace
}  // namespace pelloria
