/*
 * Checks how an application context orders, starts and tears down its modules, using test modules
 * that write what happens to them into a shared log. Modules are registered first; a single start
 * then works out the order and initializes them one by one, each waiting for the report of the one
 * before. The tests read the log for the order, and module states, error texts, trace lines and
 * the number of initialized events for the rest. After a start, even a failed one, the context
 * can't be started again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "TestModule.h"
#include "core/TraceCapture.h"
#include "core/app/ApplicationContext.h"
#include "core/app/ApplicationContextEvent.h"
#include "core/modules/ModuleState.h"
#include "core/modules/exceptions/CyclicModuleDependencyError.h"
#include "core/modules/exceptions/DuplicateModuleError.h"
#include "core/modules/exceptions/MissedModulesError.h"
#include "core/modules/exceptions/WrongStateError.h"

namespace pelloria {
namespace {

using testing::TestModule;
using Report = TestModule::Report;

// One module of a table case. Its dependencies may name modules that are registered after it or
// not at all.
struct Registered {
  std::string name;
  std::vector<std::string> dependencies;
};

class ModuleRegistryTest : public ::testing::Test {
 protected:
  std::shared_ptr<ApplicationContext> context = std::make_shared<ApplicationContext>();
  std::vector<std::string> log;
  int initializedReports = 0;
  platform::Listener onInitialized =
      platform::makeListener([this](platform::Event&) { ++initializedReports; });

  void SetUp() override {
    context->addEventListener(ApplicationContextEvent::EVENT_CONTEXT_INITIALIZED, onInitialized);
  }

  // The order of these calls matters: it breaks ties between modules that could start together.
  // The returned pointer lets a test send a late report or read the module's state.
  std::shared_ptr<TestModule> add(const std::string& name, std::vector<std::string> dependencies = {},
                                  Report report = Report::AtOnce) {
    auto module = TestModule::make(name, std::move(dependencies), &log, report);
    context->addModule(module);
    return module;
  }

  // A new context with these modules, for one case of a table.
  void registerAfresh(const std::vector<Registered>& modules) {
    // The listener from SetUp stays with the old context, so table cases don't add to
    // initializedReports.
    context = std::make_shared<ApplicationContext>();
    log.clear();
    for (const auto& module : modules) add(module.name, module.dependencies);
  }

  // Errors in the module graph come out of this call as exceptions.
  void start() { context->initialize(std::make_shared<ParameterDictionary>()); }

  // Keeps only the init entries and cuts their five-character prefix, so "init A" gives "A" while
  // return and destroy entries are passed over.
  std::vector<std::string> initOrder() const {
    std::vector<std::string> order;
    for (const auto& entry : log)
      if (entry.rfind("init ", 0) == 0) order.push_back(entry.substr(5));
    return order;
  }
};

struct OrderCase {
  const char* rule;
  std::vector<Registered> registered;
  std::vector<std::string> expected;
};

// A layer holds the modules whose dependencies all lie in earlier layers. In the first case A and
// C are free and form layer one, B needs C and follows in layer two, and D needs B and comes
// third. In the long case PanelManagerModule ends up last, since it waits for FSMModule, which
// itself waits for EventBusModule.
TEST_F(ModuleRegistryTest, InitialisesInDependencyLayersWithTiesInRegistrationOrder) {
  const std::vector<OrderCase> cases = {
      {"a module freed inside a layer waits for the next one",
       {{"A", {}}, {"B", {"C"}}, {"C", {}}, {"D", {"B"}}},
       {"A", "C", "B", "D"}},
      {"the game's seventeen modules",
       {{"AnalyticModule", {}},
        {"AnimationModule", {"AssetsModule"}},
        {"AssetsModule", {}},
        {"EncryptionModule", {}},
        {"EventBusModule", {}},
        {"FSMModule", {"EventBusModule"}},
        {"GUI MODULE", {"EventBusModule"}},
        {"LocalizationModule", {"EventBusModule", "AssetsModule"}},
        {"PanelManagerModule", {"FSMModule"}},
        {"PoolManagerModule", {}},
        {"SoundManagerModule", {"AssetsModule"}},
        {"StorageModule", {}},
        {"GameServicesModule", {}},
        {"AdsModuleSupersonicAds", {}},
        {"AdsModuleMediabrix", {}},
        {"NetworkServiceModule", {}},
        {"IAPModule", {"NetworkServiceModule"}}},
       {"AnalyticModule", "AssetsModule", "EncryptionModule", "EventBusModule", "PoolManagerModule", "StorageModule",
        "GameServicesModule", "AdsModuleSupersonicAds", "AdsModuleMediabrix", "NetworkServiceModule",
        "AnimationModule", "FSMModule", "GUI MODULE", "LocalizationModule", "SoundManagerModule", "IAPModule",
        "PanelManagerModule"}},
      {"a dependency named twice counts once", {{"B", {"A", "A"}}, {"A", {}}}, {"A", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    registerAfresh(c.registered);
    start();
    EXPECT_EQ(initOrder(), c.expected);
  }
}

struct FaultCase {
  const char* rule;
  std::vector<Registered> registered;
  std::string message;
};

TEST_F(ModuleRegistryTest, UnorderableModulesThrowBeforeAnyModuleStarts) {
  // In the first case neither A nor B can go first, and C needs A, so these three can't be placed
  // and are named. D depends on nothing and is left out of the message.
  const std::vector<FaultCase> cycles = {
      {"a cycle names its members and every module depending on it",
       {{"A", {"B"}}, {"B", {"A"}}, {"C", {"A"}}, {"D", {}}},
       "Problem in following modules: A,B,C"},
      {"a module depending on itself", {{"A", {"A"}}}, "Problem in following modules: A"},
  };
  for (const auto& c : cycles) {
    SCOPED_TRACE(c.rule);
    registerAfresh(c.registered);
    try {
      start();
      // Unlike FAIL, this doesn't leave the test, so the remaining checks and cases still run.
      ADD_FAILURE() << "no error thrown";
    } catch (const modules::CyclicModuleDependencyError& error) {
      // The expected message is a std::string, so this compares the texts and not two pointers.
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(error.id(), 0);
    }
    EXPECT_TRUE(initOrder().empty()) << "not even the free module D starts";
  }
}

TEST_F(ModuleRegistryTest, MissingDependenciesAreNamedOnceInTheOrderFirstMet) {
  // X is needed by two modules but listed once, and A, which C needs, is registered. That leaves X
  // and Y, in the order in which they are met.
  add("A", {"X"});
  add("B", {"X", "Y"});
  add("C", {"A"});
  try {
    start();
    FAIL() << "no error thrown";
  } catch (const modules::MissedModulesError& error) {
    EXPECT_STREQ(error.what(), "Missed 2 modules (X,Y)");
  }
  EXPECT_TRUE(initOrder().empty());
  EXPECT_TRUE(context->isInitialized()) << "a failed start cannot be retried";
  EXPECT_THROW(start(), modules::WrongStateError);
}

TEST_F(ModuleRegistryTest, RegistrationFaults) {
  add("A");
  try {
    add("A");
    FAIL() << "duplicate accepted";
  } catch (const modules::DuplicateModuleError& error) {
    EXPECT_STREQ(error.what(), "Duplication of the module A");
  }
  // A null module is passed over: it causes no error here, and the start below works as usual.
  EXPECT_NO_THROW(context->addModule(nullptr));
  start();
  try {
    add("B");
    FAIL() << "added after the start";
  } catch (const modules::WrongStateError& error) {
    // The texts are matched letter for letter, so a change of wording in the registry has to be
    // made here too.
    EXPECT_STREQ(error.what(), "All modules already initialized. Adding new modules doesn't allowed");
  }
  try {
    start();
    FAIL() << "started twice";
  } catch (const modules::WrongStateError& error) {
    EXPECT_STREQ(error.what(), "All modules already initialized. Twice initialization doesn't awailable");
  }
}

TEST_F(ModuleRegistryTest, AModuleReportingInsideInitializeStartsTheNextBeforeItReturns) {
  add("A");
  add("B", {"A"});
  start();
  // A's report starts B inside A's own initialize, so B begins and returns before A does. Modules
  // that report at once therefore nest their calls as deep as the chain is long.
  EXPECT_EQ(log, (std::vector<std::string>{"init A", "init B", "return B", "return A"}));
  EXPECT_EQ(initializedReports, 1);
}

TEST_F(ModuleRegistryTest, WaitsForAModuleThatFinishesLater) {
  const auto slow = add("Slow", {}, Report::Later);
  const auto next = add("Next", {"Slow"});
  start();
  // isInitialized turns true with the call to start, not when the modules are done; the
  // initialized event marks that later moment.
  EXPECT_TRUE(context->isInitialized());
  EXPECT_EQ(initOrder(), std::vector<std::string>{"Slow"});
  EXPECT_EQ(slow->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_INITIALIZING);
  EXPECT_EQ(next->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_REGISTRED);
  EXPECT_EQ(initializedReports, 0);

  // The late report takes up the start again: Next runs inside this call, and the event is sent
  // before it returns.
  slow->finish();
  EXPECT_EQ(initOrder(), (std::vector<std::string>{"Slow", "Next"}));
  EXPECT_EQ(slow->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_INITIALIZED);
  EXPECT_EQ(initializedReports, 1);
}

TEST_F(ModuleRegistryTest, ExtraReportsNeitherSkipNorRepeatModules) {
  // Waiting holds the start back, Twice reports two times, and Eager reports once too early and
  // then only when told to.
  const auto waiting = add("Waiting", {}, Report::Later);
  add("Twice", {"Waiting"}, Report::Twice);
  const auto eager = add("Eager", {"Twice"}, Report::Later);
  const auto last = add("Last", {"Eager"});
  eager->finish();  // before its turn: ignored, it still reports for real later
  start();
  EXPECT_EQ(initOrder(), std::vector<std::string>{"Waiting"});
  // This report starts Twice. The first report of Twice starts Eager, which stays silent, so the
  // second one arrives while Eager is the current module. Taken for Eager's own, it would start
  // Last too soon.
  waiting->finish();
  EXPECT_EQ(initOrder(), (std::vector<std::string>{"Waiting", "Twice", "Eager"}));
  EXPECT_EQ(last->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_REGISTRED);
  eager->finish();
  EXPECT_EQ(initOrder(), (std::vector<std::string>{"Waiting", "Twice", "Eager", "Last"}));
  EXPECT_EQ(initializedReports, 1);
}

TEST_F(ModuleRegistryTest, AModuleWithErrorsIsListedAndTheRestGoesOn) {
  // Ending with errors still counts as finished for the modules that depend on this one, so After
  // gets its turn and the initialized event is sent.
  const auto faulty = add("Faulty", {}, Report::WithErrors);
  add("After", {"Faulty"});
  start();
  EXPECT_EQ(initOrder(), (std::vector<std::string>{"Faulty", "After"}));
  EXPECT_EQ(faulty->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_INITIALIZED_WITH_ERRORS);
  EXPECT_EQ(context->getModulesInitializedWithErrors(), std::vector<std::shared_ptr<IModule>>{faulty});
  EXPECT_EQ(initializedReports, 1);
}

TEST_F(ModuleRegistryTest, EveryModuleSeesTheSameParameterDictionary) {
  const auto a = add("A");
  const auto b = add("B");
  auto params = std::make_shared<ParameterDictionary>();
  (*params)["stage"] = 1;
  context->initialize(params);
  // Modules receive the dictionary by reference, so equal addresses show that each one saw the
  // caller's own object and not a copy.
  EXPECT_EQ(a->seenParams, params.get());
  EXPECT_EQ(b->seenParams, params.get());
  EXPECT_EQ(context->getInitParameters(), params);
}

TEST_F(ModuleRegistryTest, DestroyTearsDownEveryModuleInRegistrationOrder) {
  const auto a = add("A");
  add("B");
  start();
  // Drops the entries of the start, so only those of the teardown are compared.
  log.clear();
  context->destroy();
  EXPECT_EQ(log, (std::vector<std::string>{"destroy A", "destroy B"}));
  EXPECT_EQ(a->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_UNREGISTRED);
  EXPECT_EQ(context->getModule("A"), nullptr);
}

TEST_F(ModuleRegistryTest, TracesEachModuleFromValidationToTheEnd) {
  using ::testing::MatchesRegex;
  using ::testing::StrEq;
  // Created before the first add, so lines traced during registration are caught too.
  testing::TraceCapture trace;
  add("A");
  context->addModule(TestModule::make("B", {"A"}, &log, Report::WithErrors));
  start();
  // Exactly these seven lines must come, in this order. Patterns stand where a line varies between
  // runs or builds: the class name and the elapsed time. The plain success line ends its first
  // sentence with two dots, the one with errors with a single dot.
  EXPECT_THAT(trace.lines, ::testing::ElementsAre(MatchesRegex("Module=.*TestModule  name=A"),
                                                  MatchesRegex("Module=.*TestModule  name=B"),
                                                  StrEq("Start initialization of A module. Version=1.0.0"),
                                                  MatchesRegex("Module A initialized\\.\\. Time = [0-9]+ msc"),
                                                  StrEq("Start initialization of B module. Version=1.0.0"),
                                                  MatchesRegex("Module B initialized with errors\\. Time = [0-9]+ msc"),
                                                  StrEq("All modules already initialized")));
}

// NAME is the key under which TestModule stores a service and answers for it.
class IService {
 public:
  static constexpr const char* NAME = "com.quorvia.test::IService";
  virtual ~IService() = default;
};

TEST_F(ModuleRegistryTest, AReinitialisedModuleReplacesItsServiceAndIsReportedWithoutMovingTheOrder) {
  const auto a = add("A");
  add("B");
  a->provide(std::make_shared<IService>());
  start();
  const auto renewed = std::make_shared<IService>();
  // Replaces the service inside the module after the start; the context is asked for it only once
  // the module has been initialized again.
  a->provide(renewed);
  std::shared_ptr<IModule> reported;
  const auto onReinitialized = platform::makeListener([&](platform::Event& event) {
    reported = std::any_cast<std::shared_ptr<IModule>>(event.data());
  });
  context->addEventListener(ApplicationContextEvent::EVENT_MODULE_REINITIALIZED, onReinitialized);
  testing::TraceCapture trace;
  log.clear();

  // Runs A's initialize a second time. Its report must lead to the reinitialized event and its own
  // trace line, and not start B again or repeat the initialized event.
  context->reinitModule(a);

  EXPECT_EQ(log, (std::vector<std::string>{"init A", "return A"})) << "no other module runs again";
  EXPECT_EQ(reported, std::static_pointer_cast<IModule>(a));
  EXPECT_EQ(context->getRealization<IService>(), renewed);
  EXPECT_EQ(a->getModuleInfo()->getModuleState()->state(), ModuleState::STATE_INITIALIZED);
  EXPECT_EQ(initializedReports, 1);
  EXPECT_THAT(trace.lines, ::testing::ElementsAre(::testing::MatchesRegex("Module A reinitialized\\.\\. Time = [0-9]+ msc")));
}

// Values above and below the known states are dropped without an error, and the last valid state
// stays.
TEST(ModuleState, IgnoresUnknownStates) {
  ModuleState state;
  state.setState(ModuleState::STATE_INITIALIZING);
  state.setState(7);
  state.setState(-1);
  EXPECT_EQ(state.state(), ModuleState::STATE_INITIALIZING);
}

}  // namespace
}  // namespace pelloria
