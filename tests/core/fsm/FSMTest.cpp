/*
 * Exercises the state machine built by DefaultFSMFactory: its moves, the events it sends over
 * EventBusProxy, the checks it runs on a configuration, and its use of pooled events. LoggingState
 * hooks and the listener from recordChanges write into the same fixture log, so one vector shows
 * how events and hooks interleave. Building a machine already enters its initial state, which is
 * why several tests clear the log between createFSM and the move they look at. Trace lines go to a
 * second vector through a sink that SetUp installs and TearDown takes out again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/DebugTrace.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/fsm/BaseFSMConfiguration.h"
#include "core/fsm/DefaultFSMFactory.h"
#include "core/fsm/FSMEvent.h"
#include "core/fsm/IFSM.h"
#include "core/fsm/State.h"
#include "core/fsm/Transition.h"
#include "core/fsm/exceptions/StateNotFoundError.h"
#include "core/fsm/exceptions/WrongStateError.h"
#include "core/poolmanager/DefaultPoolManagerImplementation.h"
#include "platform/events/TypeName.h"

namespace pelloria {
namespace {

using ::testing::ElementsAre;

// A state that writes its hooks into a shared log.
class LoggingState : public State {
 public:
  LoggingState(std::string name, std::vector<std::string>& log) : State(std::move(name)), _log(log) {}
  void enter() override { _log.push_back("enter " + name()); }
  void exit() override { _log.push_back("exit " + name()); }

 private:
  std::vector<std::string>& _log;
};

// Implements IState without deriving from State. ValidationMessages adds one to a configuration
// and expects the message a null state gets.
class NotAState : public IState {
 public:
  const std::string& name() const override { return _name; }
  void enter() override {}
  void exit() override {}
  const std::any& data() const override { return _data; }
  void setData(std::any) override {}
  std::shared_ptr<IFSM> fsm() const override { return nullptr; }
  void setFsm(const std::shared_ptr<IFSM>&) override {}
  void dispose() override {}

 private:
  std::string _name = "odd";
  std::any _data;
};

// Built from a list of state names and "from>to" transitions; the first state is initial.
class Configuration : public BaseFSMConfiguration {
 public:
  using BaseFSMConfiguration::addState;
  using BaseFSMConfiguration::addTransition;
  using BaseFSMConfiguration::setInitialState;

  // Finds the first state of that name. Null entries are skipped because one validation case adds
  // a null state and still looks up "a"; an unknown name gives nullptr.
  std::shared_ptr<IState> state(const std::string& name) const {
    for (const auto& s : getStates())
      if (s && s->name() == name) return s;
    return nullptr;
  }
  // States have to be added before they are linked: a name not found yet puts nullptr into the
  // transition, which createFSM then refuses.
  void link(const std::string& from, const std::string& to) {
    addTransition(std::make_shared<Transition>(state(from), state(to)));
  }
};

// The panel's machine: five states in a cycle, hidden first.
std::shared_ptr<Configuration> panelConfiguration(std::vector<std::string>& log) {
  auto config = std::make_shared<Configuration>();
  const std::vector<std::string> names{"hidden", "loadingAssets", "transitionToShow", "shown", "transitionToHide"};
  for (const auto& name : names) config->addState(std::make_shared<LoggingState>(name, log));
  // The modulo closes the cycle: for i = 4 the target index is 5 % 5 = 0, so transitionToHide
  // leads back to hidden. No state gets a transition to itself.
  for (std::size_t i = 0; i < names.size(); ++i) config->link(names[i], names[(i + 1) % names.size()]);
  config->setInitialState(config->state("hidden"));
  return config;
}

class FSMTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so it must not stay installed past the test; setSink hands
    // back the sink it replaced, which TearDown restores. The fixture's own factory is built
    // before SetUp runs, so whatever its creation traced isn't in traces.
    previousSink = DebugTrace::setSink([this](const std::string& line) { traces.push_back(line); });
  }
  void TearDown() override { DebugTrace::setSink(previousSink); }

  // Writes both change events into the log the states use. The reference cast throws std::bad_cast
  // should another kind of event arrive under these types. The listener is returned so that the
  // test can hold it while the machine runs.
  platform::Listener recordChanges(std::string_view topic = {}) {
    auto listener = platform::makeListener([this](platform::Event& e) {
      auto& change = dynamic_cast<FSMEvent&>(e);
      log.push_back(e.type() + " " + change.fromState->name() + ">" + change.toState->name() + " " + change.fsmName);
    });
    for (const char* type : {FSMEvent::BEFORE_STATE_CHANGE, FSMEvent::AFTER_STATE_CHANGE})
      bus->addEventListener(type, listener, topic);
    return listener;
  }

  DebugTrace::Sink previousSink;
  std::vector<std::string> traces;
  std::vector<std::string> log;
  std::shared_ptr<EventBusProxy> bus = std::make_shared<EventBusProxy>(nullptr, false);
  std::shared_ptr<DefaultPoolManagerImplementation> pools = std::make_shared<DefaultPoolManagerImplementation>();
  // Declared after bus and pools because members are initialised in declaration order and both are
  // passed to create.
  std::shared_ptr<DefaultFSMFactory> factory = DefaultFSMFactory::create(bus, pools);
};

TEST_F(FSMTest, ThePanelMachineStandsInItsHiddenState) {
  const auto machine = factory->createFSM("fsm.panel.title", *panelConfiguration(log));
  EXPECT_EQ(machine->getCurrentState()->name(), "hidden");
  EXPECT_EQ(machine->getName(), "fsm.panel.title");
  EXPECT_THAT(log, ElementsAre("enter hidden"));
  EXPECT_EQ(machine->getStateByName("shown")->fsm(), machine);
  EXPECT_EQ(machine->getStateByName("nowhere"), nullptr);
  EXPECT_TRUE(traces.empty());
}

TEST_F(FSMTest, AChangeAnnouncesBeforeExitAfterEnterInThatOrder) {
  const auto listener = recordChanges("panels");
  const auto machine = factory->createFSM("m", *panelConfiguration(log), "panels");
  log.clear();
  EXPECT_EQ(machine->goToState("loadingAssets")->name(), "loadingAssets");
  // The after event goes out before the new state is entered: old state left, event sent, then
  // enter. A listener for it therefore runs ahead of the new state's enter hook.
  EXPECT_THAT(log, ElementsAre("fsm.beforeStateChange hidden>loadingAssets m", "exit hidden",
                               "fsm.afterStateChange hidden>loadingAssets m", "enter loadingAssets"));
}

TEST_F(FSMTest, WithoutATopicTheEventsGoOutWithoutOne) {
  const auto topicListener = recordChanges("elsewhere");
  const auto machine = factory->createFSM("m", *panelConfiguration(log));
  log.clear();
  machine->goToState("loadingAssets");
  EXPECT_THAT(log, ElementsAre("exit hidden", "enter loadingAssets"));
  const auto plainListener = recordChanges();
  log.clear();
  machine->goToState("transitionToShow");
  EXPECT_EQ(log.front(), "fsm.beforeStateChange loadingAssets>transitionToShow m");
}

TEST_F(FSMTest, RefusedMovesChangeNothing) {
  const auto listener = recordChanges();
  const auto machine = factory->createFSM("m", *panelConfiguration(log));
  log.clear();
  try {
    // The cycle has no hidden to hidden transition, so a move to the current state is an error and
    // not a quiet no-op.
    machine->goToState("hidden");
    FAIL() << "no error";
  } catch (const fsm::WrongStateError& error) {
    EXPECT_STREQ(error.what(), "Wrong transition from state hidden to state hidden in FSM(m)");
  }
  try {
    machine->goToState("gone");
    FAIL() << "no error";
  } catch (const fsm::StateNotFoundError& error) {
    EXPECT_STREQ(error.what(), "State gone didn't registred in FSM(m)");
  }
  // Neither an event nor a hook ran, so both checks come before the first announcement of a
  // change.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine->getCurrentState()->name(), "hidden");
}

TEST_F(FSMTest, ARegisteredSelfTransitionExitsAndReenters) {
  auto config = panelConfiguration(log);
  config->link("hidden", "hidden");
  const auto machine = factory->createFSM("m", *config);
  log.clear();
  machine->goToState("hidden");
  EXPECT_THAT(log, ElementsAre("exit hidden", "enter hidden"));
}

struct ValidationCase {
  const char* rule;
  std::function<void(Configuration&, std::vector<std::string>&)> build;
  bool wrongState;  // else StateNotFoundError
  std::string message;
};

// Cases that break several rules show which check comes first. The null, odd and duplicate state
// cases have no transitions either, yet report the state, so states are checked before
// transitions. The unknown-to case uses a second State also named b: membership goes by object,
// not by name. When both ends are unknown, from is reported.
TEST_F(FSMTest, ValidationMessages) {
  const auto add = [](Configuration& c, std::vector<std::string>& log, std::initializer_list<const char*> names) {
    for (const char* name : names) c.addState(std::make_shared<LoggingState>(name, log));
  };
  const std::vector<ValidationCase> cases{
      {"one state", [&](auto& c, auto& l) { add(c, l, {"a"}); }, false, "You need to add at least 2 states"},
      {"no transition", [&](auto& c, auto& l) { add(c, l, {"a", "b"}); }, true,
       "You need to add at least one transition"},
      {"a null state", [&](auto& c, auto& l) { add(c, l, {"a"}); c.addState(nullptr); }, true, "State can't be null!"},
      {"not a State", [&](auto& c, auto& l) { add(c, l, {"a"}); c.addState(std::make_shared<NotAState>()); }, true,
       "State can't be null!"},
      {"duplicate names", [&](auto& c, auto& l) { add(c, l, {"a", "b", "a"}); }, true, "Duplication of state a"},
      {"transition to null",
       [&](auto& c, auto& l) {
         add(c, l, {"a", "b"});
         c.addTransition(std::make_shared<Transition>(c.state("a"), nullptr));
       },
       true, "Transition can't contain null as states"},
      {"unknown to",
       [&](auto& c, auto& l) {
         add(c, l, {"a", "b"});
         c.addTransition(std::make_shared<Transition>(c.state("a"), std::make_shared<State>("b")));
       },
       true, "Transition from a state to b state contains unknown 'to'[object LoggingState]"},
      {"unknown from, and both unknown",
       [&](auto& c, auto& l) {
         add(c, l, {"a", "b"});
         c.addTransition(std::make_shared<Transition>(std::make_shared<State>("x"), std::make_shared<State>("y")));
       },
       true, "Transition from x state to y state contains unknown 'from'[object LoggingState]"},
  };
  for (const auto& c : cases) {
    Configuration config;
    // build runs outside the try block: adding bad states or transitions has to go through, and
    // the refusal is expected from createFSM.
    c.build(config, log);
    // Every case adds an "a", so a missing initial state, which also throws StateNotFoundError,
    // can't be what fails.
    config.setInitialState(config.state("a"));
    try {
      factory->createFSM("m", config);
      ADD_FAILURE() << c.rule << ": no error";
    } catch (const fsm::WrongStateError& error) {
      EXPECT_TRUE(c.wrongState) << c.rule;
      EXPECT_EQ(error.what(), c.message) << c.rule;
    } catch (const fsm::StateNotFoundError& error) {
      EXPECT_FALSE(c.wrongState) << c.rule;
      EXPECT_EQ(error.what(), c.message) << c.rule;
    }
  }
}

TEST_F(FSMTest, ChangeEventsComeFromTheirPools) {
  const std::string type = platform::TypeName::qualified<FSMEvent>();
  EXPECT_TRUE(pools->isObjectPoolRegistered(type, FSMEvent::BEFORE_STATE_CHANGE));
  EXPECT_TRUE(pools->isObjectPoolRegistered(type, FSMEvent::AFTER_STATE_CHANGE));
  // Held by the test so the identities compared below stay alive; idle last in, first out.
  const auto later = pools->getObject(type, FSMEvent::BEFORE_STATE_CHANGE);
  const auto sooner = pools->getObject(type, FSMEvent::BEFORE_STATE_CHANGE);
  // Returned in this order, sooner lies on top: the first change takes it and the second takes
  // later. Since this bus doesn't hand events back, sooner is still out at the second change.
  pools->returnObject(later);
  pools->returnObject(sooner);
  std::vector<const platform::Event*> seen;
  const auto listener = platform::makeListener([&](platform::Event& e) { seen.push_back(&e); });
  bus->addEventListener(FSMEvent::BEFORE_STATE_CHANGE, listener);
  const auto machine = factory->createFSM("m", *panelConfiguration(log));
  machine->goToState("loadingAssets");
  machine->goToState("transitionToShow");
  EXPECT_THAT(seen, ElementsAre(dynamic_cast<platform::Event*>(sooner.get()),
                                dynamic_cast<platform::Event*>(later.get())));
  EXPECT_EQ(factory->createObject(type, "fsm.other"), nullptr);
  EXPECT_EQ(factory->createObject("Other", FSMEvent::BEFORE_STATE_CHANGE), nullptr);
}

TEST_F(FSMTest, EventsHandedBackByTheBusAreReusedClean) {
  const auto pooledBus = std::make_shared<EventBusProxy>(pools, true);
  const auto pooledFactory = DefaultFSMFactory::create(pooledBus, pools);
  std::vector<const platform::Event*> seen;
  const auto listener = platform::makeListener([&](platform::Event& e) {
    seen.push_back(&e);
    // Stops the event before the second listener, whose nullptr would show up in seen. Two entries
    // after two changes mean that this listener was called again for the second one, although the
    // same object had been stopped during the first.
    e.stopImmediatePropagation();
  });
  const auto second = platform::makeListener([&](platform::Event&) { seen.push_back(nullptr); });
  pooledBus->addEventListener(FSMEvent::AFTER_STATE_CHANGE, listener);
  pooledBus->addEventListener(FSMEvent::AFTER_STATE_CHANGE, second);
  const auto machine = pooledFactory->createFSM("m", *panelConfiguration(log));
  machine->goToState("loadingAssets");
  machine->goToState("transitionToShow");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(FSMTest, WithoutAPoolManagerTheMachineSaysSoAndMakesItsOwnEvents) {
  // Created inside the test, after SetUp installed the sink, so the notice about the missing pool
  // manager is captured.
  const auto bare = DefaultFSMFactory::create(bus, nullptr);
  const auto listener = recordChanges();
  const auto machine = bare->createFSM("m", *panelConfiguration(log));
  machine->goToState("loadingAssets");
  EXPECT_THAT(traces, ElementsAre("---- Info. FSM doesn't use PoolManager ----"));
  EXPECT_EQ(log[1], "fsm.beforeStateChange hidden>loadingAssets m");
}

TEST_F(FSMTest, AConfigurationWithoutAnInitialStateIsRefused) {
  auto config = panelConfiguration(log);
  config->setInitialState(nullptr);
  EXPECT_THROW(factory->createFSM("m", *config), fsm::StateNotFoundError);
}

}  // namespace
}  // namespace pelloria
