/*
 * Checks what the event bus module offers a context, and when its bus returns pooled events to
 * their pool. Returning depends on a parameter and on the order in which modules start, so
 * handsBack runs a real context for each combination: it borrows an event, dispatches it and
 * borrows again.
 */
#include "core/eventbus/EventBusModule.h"

#include <gtest/gtest.h>

#include "core/app/ApplicationContext.h"
#include "core/eventbus/PooledEvent.h"
#include "core/modules/IModuleInfo.h"
#include "core/poolmanager/IPoolManager.h"
#include "core/poolmanager/PoolManagerModule.h"
#include "platform/events/TypeName.h"

namespace pelloria {
namespace {

TEST(EventBusModule, DescribesItselfAndServesTheBusOnceInitialized) {
  const auto module = std::make_shared<EventBusModule>();
  EXPECT_EQ(module->getModuleInfo()->getName(), "EventBusModule");
  EXPECT_EQ(module->getModuleInfo()->getVersion(), "1.0.4");
  EXPECT_TRUE(module->getModuleInfo()->getDependencies().empty());
  EXPECT_EQ(module->getInterfaces(), std::vector<std::string>{"com.quorvia.core.eventbus::IQorEventBus"});
  // Nothing is served before initialize, and a null context with no parameters is enough to start
  // the bus.
  EXPECT_FALSE(module->getRealization(IQorEventBus::NAME));
  ParameterDictionary params;
  module->initialize(nullptr, params);
  EXPECT_NE(module->getRealization(IQorEventBus::NAME).as<IQorEventBus>(), nullptr);
  EXPECT_FALSE(module->getRealization(IPoolManager::NAME));
}

// Whether a pooled native event is back in its pool after dispatch, with the modules started
// through a real context in the given order and the given parameter value.
bool handsBack(bool poolModuleFirst, const std::optional<std::any>& usePoolManager) {
  const auto context = std::make_shared<ApplicationContext>();
  const std::shared_ptr<IModule> bus = std::make_shared<EventBusModule>();
  const std::shared_ptr<IModule> pools = std::make_shared<PoolManagerModule>();
  // The order of adding is the order of starting, and the bus looks for a pool manager only while
  // it starts.
  context->addModule(poolModuleFirst ? pools : bus);
  context->addModule(poolModuleFirst ? bus : pools);
  auto params = std::make_shared<ParameterDictionary>();
  // Without a value the key stays out of the dictionary altogether, which differs from a key set
  // to false.
  if (usePoolManager) (*params)[EventBusModule::PARAM_USE_POOLMANAGER] = *usePoolManager;
  context->initialize(params);

  const auto poolManager = context->getRealization<IPoolManager>();
  const auto type = platform::TypeName::qualified<test::PooledEvent>();
  poolManager->registerObjectPool(type, "pooled", std::make_shared<test::PooledEventFactory>());
  const auto event = std::dynamic_pointer_cast<platform::Event>(poolManager->getObject(type, "pooled"));
  context->getRealization<IQorEventBus>()->dispatchEvent(event);
  // The local event keeps the first object alive, so a new one cannot have its address. Equality
  // therefore means that the pool gave out the same object twice.
  return std::dynamic_pointer_cast<platform::Event>(poolManager->getObject(type, "pooled")) == event;
}

TEST(EventBusModule, HandsPooledEventsBackOnlyWithTheFlagTrueAndAPoolManagerBuiltFirst) {
  // The optional tells a missing parameter from a present one, and the std::any inside lets a row
  // carry the wrong type. Only a real bool that is true switches the return on; the text and the
  // number 1 are not converted.
  struct Case { const char* rule; bool poolModuleFirst; std::optional<std::any> value; bool handedBack; };
  const std::vector<Case> cases{
      {"pool manager first, flag true", true, std::any(true), true},
      {"the game's order: the bus comes first", false, std::any(true), false},
      {"flag false", true, std::any(false), false},
      {"a text is not the flag", true, std::any(std::string("true")), false},
      {"a number is not the flag", true, std::any(1), false},
      {"no parameter", true, std::nullopt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(handsBack(c.poolModuleFirst, c.value), c.handedBack) << c.rule;
}

}  // namespace
}  // namespace pelloria
