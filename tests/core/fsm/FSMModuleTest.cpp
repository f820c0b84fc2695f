/*
 * Checks the state machine module on its own and inside a context with the bus and pool modules.
 * Once started, its factory has pools for the state change events and builds machines that
 * announce their changes on the bus. The modules it draws on are added before it.
 */
#include "core/fsm/FSMModule.h"

#include <gtest/gtest.h>

#include "core/app/ApplicationContext.h"
#include "core/eventbus/EventBusModule.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/fsm/BaseFSMConfiguration.h"
#include "core/fsm/FSMEvent.h"
#include "core/fsm/IFSM.h"
#include "core/fsm/State.h"
#include "core/fsm/Transition.h"
#include "core/modules/IModuleInfo.h"
#include "core/poolmanager/IPoolManager.h"
#include "core/poolmanager/PoolManagerModule.h"
#include "platform/events/TypeName.h"

namespace pelloria {
namespace {

class TwoStates : public BaseFSMConfiguration {
 public:
  TwoStates() {
    const auto a = std::make_shared<State>("a");
    const auto b = std::make_shared<State>("b");
    addState(a);
    addState(b);
    // The single transition runs from a to b, the step the test below asks for.
    addTransition(std::make_shared<Transition>(a, b));
    setInitialState(a);
  }
};

TEST(FSMModule, DescribesItself) {
  FSMModule module;
  EXPECT_EQ(module.getModuleInfo()->getName(), "FSMModule");
  EXPECT_EQ(module.getModuleInfo()->getVersion(), "1.0.2");
  EXPECT_EQ(module.getModuleInfo()->getDependencies(), std::vector<std::string>{"EventBusModule"});
  EXPECT_EQ(module.getInterfaces(), std::vector<std::string>{"com.quorvia.core.fsm::IFSMFactory"});
}

TEST(FSMModule, InTheGamesOrderTheFactoryFindsTheBusAndThePools) {
  const auto context = std::make_shared<ApplicationContext>();
  const auto fsmModule = std::make_shared<FSMModule>();
  context->addModule(std::make_shared<EventBusModule>());
  context->addModule(std::make_shared<PoolManagerModule>());
  context->addModule(fsmModule);
  context->initialize(std::make_shared<ParameterDictionary>());

  ASSERT_NE(context->getRealization<IFSMFactory>(), nullptr);
  const auto pools = context->getRealization<IPoolManager>();
  // Each event type has a pool of its own under the same class name, so both are looked up.
  EXPECT_TRUE(pools->isObjectPoolRegistered(platform::TypeName::qualified<FSMEvent>(), FSMEvent::BEFORE_STATE_CHANGE));
  EXPECT_TRUE(pools->isObjectPoolRegistered(platform::TypeName::qualified<FSMEvent>(), FSMEvent::AFTER_STATE_CHANGE));
  std::vector<std::string> announced;
  // The bus does not keep the listener alive, so it needs this variable until the state has
  // changed.
  const auto listener = platform::makeListener([&](platform::Event& e) { announced.push_back(e.type()); });
  context->getRealization<IQorEventBus>()->addEventListener(FSMEvent::AFTER_STATE_CHANGE, listener);
  context->getRealization<IFSMFactory>()->createFSM("m", TwoStates())->goToState("b");
  // One entry is expected: creating the machine in its initial state a does not reach the
  // listener, only the move to b does.
  EXPECT_EQ(announced, std::vector<std::string>{FSMEvent::AFTER_STATE_CHANGE});

  // After destroy the module no longer serves a factory.
  fsmModule->destroy();
  EXPECT_FALSE(fsmModule->getRealization(IFSMFactory::NAME));
}

}  // namespace
}  // namespace pelloria
