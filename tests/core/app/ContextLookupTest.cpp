/*
 * Checks where ApplicationContext finds a service asked for by interface type. Modules that have
 * finished come first, and the realization provider, here the configurator's, answers what they do
 * not offer. The services are empty Greeter objects, so the tests tell them apart by pointer
 * alone. TestModule lets a test choose when a module finishes, which is the moment its services
 * become visible.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/MakeInitialized.h"
#include "core/app/ApplicationConfigurator.h"
#include "core/app/ApplicationContext.h"
#include "core/modules/TestModule.h"

namespace pelloria {
namespace {

using testing::TestModule;

class IGreeter {
 public:
  static constexpr const char* NAME = "com.quorvia.test::IGreeter";
  virtual ~IGreeter() = default;
};
class Greeter : public IGreeter {};

class IOther {
 public:
  // Makes a lookup for IOther hit the entry registered for IGreeter, so the test reaches the type
  // check behind the name match.
  static constexpr const char* NAME = IGreeter::NAME;  // the same name, another type
  virtual ~IOther() = default;
};

class ContextLookupTest : public ::testing::Test {
 protected:
  std::shared_ptr<ApplicationContext> context = std::make_shared<ApplicationContext>();
  std::shared_ptr<ApplicationConfigurator> configurator = makeInitialized<ApplicationConfigurator>();
};

TEST_F(ContextLookupTest, TheProviderAnswersWhatNoModuleProvides) {
  EXPECT_EQ(context->getRealization<IScreenResolutionResolver>(), nullptr) << "no provider: null";
  context->setRealizationProvider(configurator->getRealizationProvider());
  const auto resolver = context->getRealization<IScreenResolutionResolver>();
  ASSERT_NE(resolver, nullptr) << "the configurator answers before any module starts";
  EXPECT_EQ(resolver->getAssetsSubFolderIndexForTextures(), 1);
  EXPECT_EQ(resolver->getTextureScaleX(), 1);
  EXPECT_EQ(resolver->getTextureScaleY(), 1);
  EXPECT_EQ(context->getRealization<IGreeter>(), nullptr);
}

TEST_F(ContextLookupTest, AModuleServiceBecomesVisibleWhenItsModuleFinishes) {
  context->setRealizationProvider(configurator->getRealizationProvider());
  const auto fromProvider = std::make_shared<Greeter>();
  configurator->addRealization<IGreeter>(fromProvider);
  // Report::Later keeps the module unfinished after initialize() until finish() is called, which
  // leaves time to look at the provider's answer first.
  const auto module = TestModule::make("A", {}, nullptr, TestModule::Report::Later);
  const auto fromModule = std::make_shared<Greeter>();
  module->provide<IGreeter>(fromModule);
  context->addModule(module);
  context->initialize(std::make_shared<ParameterDictionary>());
  EXPECT_EQ(context->getRealization<IGreeter>(), fromProvider);
  module->finish();
  EXPECT_EQ(context->getRealization<IGreeter>(), fromModule);
  EXPECT_EQ(context->getRealization<IOther>(), nullptr) << "a lookup typed otherwise gets null, not a bad cast";
}

TEST_F(ContextLookupTest, OfTwoProvidersTheLaterToFinishServesAndTheFirstRegisteredIsNamed) {
  // First depends on Second, so Second finishes before it although First is registered earlier.
  // This separates the two rules: the service comes from the last to finish, while getModuleFor
  // goes by registration order. Here both point to First, and Second's Greeter is the one
  // replaced.
  const auto first = TestModule::make("First", {"Second"}, nullptr);
  const auto second = TestModule::make("Second", {}, nullptr);
  const auto firstService = std::make_shared<Greeter>();
  first->provide<IGreeter>(firstService);
  second->provide<IGreeter>(std::make_shared<Greeter>());
  context->addModule(first);
  context->addModule(second);
  context->initialize(std::make_shared<ParameterDictionary>());
  EXPECT_EQ(context->getRealization<IGreeter>(), firstService) << "First finished after Second";
  EXPECT_EQ(context->getModuleFor<IGreeter>(), std::static_pointer_cast<IModule>(first)) << "First was registered first";
}

}  // namespace
}  // namespace pelloria
