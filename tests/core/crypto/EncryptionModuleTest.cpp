/*
 * Checks the module that hands out the encryption manager: its description, the one interface it
 * serves and how its key parameter reaches the manager. The helper initializes a module and
 * fetches the manager in one step.
 */
#include "core/crypto/EncryptionModule.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/modules/IModuleInfo.h"

namespace pelloria {
namespace {

std::shared_ptr<IEncryptionManager> initialized(EncryptionModule& module, ParameterDictionary params) {
  module.initialize(nullptr, params);
  return module.getRealization(IEncryptionManager::NAME).as<IEncryptionManager>();
}

TEST(EncryptionModule, DescribesItself) {
  EncryptionModule module;
  EXPECT_EQ(module.getModuleInfo()->getName(), "EncryptionModule");
  EXPECT_EQ(module.getModuleInfo()->getVersion(), "1.0.0");
  EXPECT_TRUE(module.getModuleInfo()->getDependencies().empty());
  EXPECT_EQ(module.getInterfaces(), std::vector<std::string>{"com.quorvia.core.crypto::IEncryptionManager"});
}

TEST(EncryptionModule, KeysTheManagerFromItsParameterWhenSet) {
  const std::string key = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
  EncryptionModule keyed;
  EXPECT_EQ(initialized(keyed, {{EncryptionModule::PARAM_KEY, key}})->encrypt("hello"), "41sSYk9ZWznqjtZeElsFZA==");
  // An empty text and a value that is not a text both count as no key, and the use of the manager
  // ends in a runtime_error.
  for (const std::any& unset : {std::any(std::string()), std::any(42)}) {
    EncryptionModule module;
    EXPECT_THROW(initialized(module, {{EncryptionModule::PARAM_KEY, unset}})->encrypt("x"), std::runtime_error);
  }
  // Asked without initialize: a foreign interface gives an empty result, not an exception.
  EncryptionModule module;
  EXPECT_FALSE(module.getRealization("com.quorvia.core.fsm::IFSMFactory"));
}

}  // namespace
}  // namespace pelloria
