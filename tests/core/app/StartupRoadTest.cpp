/*
 * Runs the whole start-up, from the starter being added to the stage to a game in its main loop,
 * on a headless runtime whose time the tests advance by hand. RoadStarter supplies the view and
 * RoadConfigurator the modules and a RecordingGame. While the game is being created the fixture
 * takes a snapshot of the application, which the tests examine afterwards. A test changes modules,
 * extraActions or sharedList before it calls boot(), then advances time and looks at the game, the
 * stalls or the trace. The last fixture calls Application directly to check what it refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecordingGame.h"
#include "app/AndroidApplicationView.h"
#include "core/ErrorLog.h"
#include "core/MakeInitialized.h"
#include "TempFolder.h"
#include "core/TraceCapture.h"
#include "core/app/Application.h"
#include "core/app/ApplicationConfigurator.h"
#include "core/app/ApplicationStarter.h"
#include "core/app/IApplicationContext.h"
#include "core/app/preloader/BaseApplicationPreloaderAction.h"
#include "core/assets/AssetsModule.h"
#include "core/assets/IFileManager.h"
#include "core/eventbus/EventBusModule.h"
#include "core/fsm/FSMModule.h"
#include "core/modules/TestModule.h"
#include "core/modules/exceptions/MissedModulesError.h"
#include "core/panels/PanelManagerModule.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NativeContainer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

using testing::RecordingGame;
using testing::TestModule;

// How the application stood when the configurator was asked for the game.
struct AtGameCreation {
  // -1 marks a snapshot that was never taken, as 0 is a valid count and the one expected here.
  int nativeListChildren = -1;
  int displayRootChildren = -1;
  std::string rootPath;
  bool stageInModuleParams = false;
  std::pair<int, int> displayTree;
  bool framesBackToBack = false;
};

// A preloader action that never reports its end.
class SilentAction : public BaseApplicationPreloaderAction {
 public:
  SilentAction() : BaseApplicationPreloaderAction("action.silent", 0.1) {}
  // Returning without a report leaves the preloader waiting on this action, so start-up runs into
  // its time-out.
  void execute(const std::shared_ptr<IApplicationContext>& context) override {}
};

// Swaps in the test's own module list and calls back just before the game is made.
class RoadConfigurator : public ApplicationConfigurator {
 public:
  RoadConfigurator(PreloaderActions actions, std::vector<std::shared_ptr<IModule>> modules,
                   std::function<void(const ParameterDictionary&)> atCreateGame)
      : ApplicationConfigurator(std::move(actions)), _roadModules(std::move(modules)), _atCreateGame(std::move(atCreateGame)) {}

  void initialize() override {
    ApplicationConfigurator::initialize();
    // Set after the base class has initialized, so the test's list replaces whatever the base put
    // there.
    _modules = _roadModules;
  }
  std::shared_ptr<IGame> createGame(const ParameterDictionary& params) override {
    // Called before the game is constructed, so the snapshot shows the application without it.
    _atCreateGame(params);
    return makeInitialized<RecordingGame>(params);
  }

 private:
  std::vector<std::shared_ptr<IModule>> _roadModules;
  std::function<void(const ParameterDictionary&)> _atCreateGame;
};

class RoadStarter : public ApplicationStarter {
 public:
  RoadStarter(std::shared_ptr<platform::IRuntime> runtime, std::function<std::shared_ptr<IApplicationConfigurator>()> configurator)
      : ApplicationStarter(std::move(runtime)), _configurator(std::move(configurator)) {}

 protected:
  std::shared_ptr<IApplicationView> createApplicationView(int width, int height) override {
    return std::make_shared<AndroidApplicationView>(width, height);
  }
  std::shared_ptr<IApplicationConfigurator> createApplicationConfigurator() override { return _configurator(); }

 private:
  // A factory and not a finished configurator, because the configurator needs the starter's own
  // preloader actions, and the starter has to exist before they can be read.
  std::function<std::shared_ptr<IApplicationConfigurator>()> _configurator;
};

class StartupRoadTest : public ::testing::Test {
 private:
  // Declared first and so destroyed last: the folder outlives the runtime and starter that use it.
  testing::TempFolder _temp{"pelloria-road"};

 protected:
  testing::TraceCapture trace;
  // The order matters to the missing-dependency test, which removes FSMModule by its index, 2.
  std::vector<std::shared_ptr<IModule>> modules = {std::make_shared<AssetsModule>(), std::make_shared<EventBusModule>(),
                                                   std::make_shared<FSMModule>(),
                                                   std::make_shared<PanelManagerModule>()};
  std::shared_ptr<platform::HeadlessRuntime> runtime;
  std::shared_ptr<RoadStarter> starter;
  PreloaderActions extraActions;
  // Text of the shared asset list, written to disk by applicationFolder(). It must be set before
  // boot() to have an effect.
  std::string sharedList = "<assets/>";
  AtGameCreation atGameCreation;
  std::vector<std::string> stalls;

  // Creates the runtime and starter and sets start-up going; the road itself moves on when a test
  // advances the runtime. The default stage of 480 x 762 is above the minimum size in both
  // directions.
  void boot(platform::StageSize stage = {480, 762}) {
    platform::HeadlessRuntime::Options options;
    options.stage = stage;
    options.applicationDirectory = applicationFolder().string();
    runtime = std::make_shared<platform::HeadlessRuntime>(options);
    // The lambda reads starter, modules and extraActions when it is called, not here. That is why
    // it can use starter, which is still unassigned while this line builds it.
    starter = std::make_shared<RoadStarter>(runtime, [this] {
      auto actions = starter->getPreloaderActions();
      // The extra actions go behind the starter's own, so the normal preloading is still part of
      // the road.
      actions.insert(actions.end(), extraActions.begin(), extraActions.end());
      return makeInitialized<RoadConfigurator>(actions, modules,
                                               [this](const ParameterDictionary& params) { snapshot(); });
    });
    starter->setStallHandler([this](const std::string& waitingFor) { stalls.push_back(waitingFor); });
    // The stall handler is in place before start-up begins, so an early stall is recorded as well.
    starter->onAddedToStage();
  }

  // An application folder with a blank in its name and two asset lists, the shared one's text
  // `sharedList`.
  std::filesystem::path applicationFolder() const {
    // Called by boot() and again by tests that need the path; a repeated call writes the same two
    // files anew.
    const auto folder = _temp.path() / "my game";
    for (const auto& [list, text] : {std::pair{"assets/config/assets.xml", sharedList},
                                     std::pair{"assetsPlatformSpecific/config/assets.xml", std::string("<assets/>")}}) {
      std::filesystem::create_directories((folder / list).parent_path());
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // runtime reads it.
      std::ofstream(folder / list) << text;
    }
    return folder;
  }

  // Runs inside createGame(), when the application, its view and its context exist but the game
  // does not.
  void snapshot() {
    const auto& application = *starter->application();
    atGameCreation.nativeListChildren = application.view()->nativeDisplayList()->numChildren();
    atGameCreation.displayRootChildren = application.view()->displayView()->numChildren();
    const auto* displayTree = application.view()->displayView()->stage();
    atGameCreation.displayTree = {displayTree->stageWidth(), displayTree->stageHeight()};
    atGameCreation.rootPath = application.context()->getRealization<IFileManager>()->rootPath();
    const auto params = application.context()->getInitParameters();
    const auto stage = params->find("stage");
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
    // parameter has to be stored as exactly shared_ptr<IRuntime>; a shared_ptr to HeadlessRuntime
    // would not match.
    const auto* runtimeInParams = stage == params->end() ? nullptr : std::any_cast<std::shared_ptr<platform::IRuntime>>(&stage->second);
    atGameCreation.stageInModuleParams = runtimeInParams && *runtimeInParams == runtime;
    atGameCreation.framesBackToBack = runtime->backToBack();
  }

  // Null until start-up has made both the application and the game, so tests can also use it to
  // check that no game came into being.
  std::shared_ptr<RecordingGame> game() const {
    const auto& application = starter->application();
    return application ? std::dynamic_pointer_cast<RecordingGame>(application->game()) : nullptr;
  }

  // Keeps just the trace lines about the game itself; the notice that start-up is still waiting
  // does not match.
  std::vector<std::string> roadLines() const {
    std::vector<std::string> lines;
    for (const auto& line : trace.lines)
      if (line.find("--- Game") != std::string::npos) lines.push_back(line);
    return lines;
  }
};

TEST_F(StartupRoadTest, RunsFromTheRootObjectToTheLoopInOrder) {
  boot();
  runtime->advance(100);
  EXPECT_EQ(roadLines(), (std::vector<std::string>{"4: Log :  --- Game instance creation started ---",
                                                   "4: Log :  --- Game instance creation finished ---",
                                                   "4: Log :  --- Game is starting now ---"}));
  EXPECT_EQ(atGameCreation.nativeListChildren, 0) << "the progress view is gone before the game is made";
  EXPECT_EQ(atGameCreation.displayRootChildren, 6) << "the panel layers are in place before the game is made";
  EXPECT_EQ(atGameCreation.rootPath, applicationFolder().string() + "/");
  EXPECT_TRUE(atGameCreation.stageInModuleParams);
  EXPECT_TRUE(atGameCreation.framesBackToBack) << "the road's frames need not keep time";
  EXPECT_FALSE(runtime->backToBack()) << "the game's do";
  ASSERT_TRUE(game());
  EXPECT_FALSE(game()->isPaused());
  EXPECT_EQ(starter->startupWaitingFor(), "");
  const auto stepsBefore = game()->steps.size();
  runtime->advance(1000);
  // 1000 ms hold 30 whole steps of 33 ms; the bound of 29 leaves room for where the first step
  // falls.
  EXPECT_GE(game()->steps.size() - stepsBefore, 29u) << "30 logic steps a second";
  EXPECT_TRUE(stalls.empty());
}

TEST_F(StartupRoadTest, WaitsForTheStageToHaveASize) {
  boot({0, 0});
  runtime->advance(500);
  EXPECT_EQ(starter->application(), nullptr);
  EXPECT_EQ(starter->startupWaitingFor(), "the stage size");
  // One usable dimension is not enough: with a height of 0 the road keeps waiting.
  runtime->postResize(480, 0);
  runtime->advance(100);
  EXPECT_EQ(starter->application(), nullptr);
  runtime->postResize(480, 762);
  runtime->advance(100);
  EXPECT_TRUE(game());
}

TEST_F(StartupRoadTest, UsableSizeNeverDropsBelowTheMinimum) {
  boot({200, 500});
  runtime->advance(100);
  const auto& view = starter->application()->view();
  // The width of 200 is raised to the minimum of 300, while the height of 500 stays. After the
  // resize to 640 x 250 it is the height that is raised.
  EXPECT_EQ(view->stageWidth(), 300);
  EXPECT_EQ(view->stageHeight(), 500);
  EXPECT_EQ(atGameCreation.displayTree, std::make_pair(300, 500)) << "the display tree is made at the usable size";
  auto* displayTree = view->displayView()->stage();
  // Starts as (0, 0), so the last check also fails if the tree never reports a resize.
  std::pair<int, int> usableAsTheTreeHeardIt;
  auto onTreeResize = platform::makeListener(
      [&](platform::Event&) { usableAsTheTreeHeardIt = {view->stageWidth(), view->stageHeight()}; });
  displayTree->addEventListener(platform::Event::RESIZE, onTreeResize);
  runtime->postResize(640, 250);
  runtime->advance(20);
  EXPECT_EQ(view->stageWidth(), 640);
  EXPECT_EQ(view->stageHeight(), 300);
  EXPECT_EQ(std::make_pair(displayTree->stageWidth(), displayTree->stageHeight()), std::make_pair(640, 300));
  EXPECT_EQ(usableAsTheTreeHeardIt, std::make_pair(640, 300)) << "the view's size is new when the tree reports";
}

TEST_F(StartupRoadTest, AResizeBeforeTheDisplayRootExistsLeavesTheTreeAtTheUsableSize) {
  boot();
  // Posted before any frame has run. As boot() used 480 x 762, a tree of 300 x 500 can come only
  // from this resize, with 200 raised to 300.
  runtime->postResize(200, 500);  // delivered in the frame whose timers bring the root
  runtime->advance(100);
  EXPECT_EQ(atGameCreation.displayTree, std::make_pair(300, 500));
}

TEST_F(StartupRoadTest, FocusPausesAndResumesOnlyAnExistingGame) {
  // The unfinished module holds the road before game creation, which gives the test a moment to
  // deactivate without a game.
  modules.push_back(TestModule::make("Slow", {}, nullptr, TestModule::Report::Later));
  boot();
  runtime->advance(100);
  runtime->postDeactivate();
  runtime->advance(100);
  // The configurator received copies of the shared pointers, so this finishes the same module
  // object that start-up is waiting for.
  std::dynamic_pointer_cast<TestModule>(modules.back())->finish();
  runtime->advance(100);
  ASSERT_TRUE(game());
  EXPECT_FALSE(game()->isPaused()) << "a deactivate before the game exists is ignored";

  runtime->postDeactivate();
  runtime->advance(100);
  EXPECT_TRUE(game()->isPaused());
  const auto stepsWhilePaused = game()->steps.size();
  runtime->advance(500);
  EXPECT_EQ(game()->steps.size(), stepsWhilePaused);
  // A paused game is still rendered, with alpha 1, but gets no logic steps.
  EXPECT_EQ(game()->alphas.back(), 1);

  runtime->postActivate();
  runtime->advance(500);
  EXPECT_FALSE(game()->isPaused());
  EXPECT_GT(game()->steps.size(), stepsWhilePaused);
}

TEST_F(StartupRoadTest, AModuleThatNeverReportsIsNamedAfterTheTimeOut) {
  modules.push_back(TestModule::make("Silent", {}, nullptr, TestModule::Report::Later));
  boot();
  // Checks both sides of the limit: nothing is reported 100 ms before it, and one stall is
  // reported 100 ms after it.
  runtime->advance(ApplicationStarter::STARTUP_TIMEOUT_MS - 100);
  EXPECT_TRUE(stalls.empty());
  runtime->advance(200);
  EXPECT_EQ(stalls, std::vector<std::string>{"module Silent"});
  EXPECT_TRUE(trace.contains("4: Log :  --- Start-up is still waiting for module Silent ---"));
  EXPECT_FALSE(game());
}

TEST_F(StartupRoadTest, APreloadThatNeverCompletesIsNamedWithItsViewStillShown) {
  extraActions.push_back(std::make_shared<SilentAction>());
  boot();
  runtime->advance(ApplicationStarter::STARTUP_TIMEOUT_MS + 100);
  EXPECT_EQ(stalls, std::vector<std::string>{"the preloader"});
  // The one child is the progress view; on a completed road the list is empty by the time the game
  // is made.
  EXPECT_EQ(starter->application()->view()->nativeDisplayList()->numChildren(), 1);
  EXPECT_FALSE(game());
}

TEST_F(StartupRoadTest, AStoppedPreloaderLetsTheFramesKeepTimeAgain) {
  // Malformed XML makes the shared asset step fail. The stall is then reported within 100 ms,
  // without waiting for the time-out.
  sharedList = "<assets";
  boot();
  runtime->advance(100);
  ASSERT_EQ(stalls.size(), 1u);
  EXPECT_NE(stalls[0].find("the preloader, stopped at shared assets"), std::string::npos) << stalls[0];
  EXPECT_FALSE(runtime->backToBack());
  EXPECT_FALSE(game());
}

TEST_F(StartupRoadTest, AMissingDependencyStopsTheRoadWithItsTypedError) {
  modules.erase(modules.begin() + 2);  // the panel manager's FSMModule
  boot();
  // The error leaves through advance(), in whose frames the modules are started. It is caught here
  // by type so that its message can be compared too.
  try {
    runtime->advance(100);
    FAIL() << "the road went on";
  } catch (const modules::MissedModulesError& error) {
    EXPECT_STREQ(error.what(), "Missed 1 modules (FSMModule)");
  }
  EXPECT_FALSE(game());
}

class ApplicationRefusalTest : public ::testing::Test {
 protected:
  std::vector<std::string> reports;
  void SetUp() override {
    // Keeps the first line of a report, the message, and drops what follows it. The callback holds
    // this fixture's address, so TearDown must remove it before the fixture is gone.
    ErrorLog::setCallback([this](const std::string& trace) { reports.push_back(trace.substr(0, trace.find('\n'))); });
  }
  void TearDown() override { ErrorLog::setCallback(nullptr); }
};

TEST_F(ApplicationRefusalTest, RefusesEmptyArgumentsAndASecondStart) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  const auto view = std::make_shared<AndroidApplicationView>(300, 300);
  view->initialize(runtime);
  const auto configurator = makeInitialized<ApplicationConfigurator>();

  // The refused call does not use up the one permitted start: first still initializes without a
  // report. The refusal of second, a fresh object, shows that the limit reaches across Application
  // objects.
  Application().initialize(nullptr, configurator);
  const auto first = std::make_shared<Application>();
  first->initialize(view, configurator);
  const auto second = std::make_shared<Application>();
  second->initialize(view, configurator);

  EXPECT_EQ(reports, (std::vector<std::string>{
                         "Error: Application was initialized with empty params",
                         "Error: Application was initialized again. Application can be initialized only once."}));
  EXPECT_EQ(second->view(), nullptr);
}

}  // namespace
}  // namespace pelloria
