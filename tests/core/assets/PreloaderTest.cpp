/*
 * Checks the start-up loading from asset lists to progress bar. ApplicationPreloadManager loads
 * the shared and the platform-specific assets, runs its actions and reports progress and one
 * ending. The fixture's start() builds a runtime, a context with the assets module and the
 * preloader, then runs frames until an ending is noted; folderWith() supplies application folders
 * with lists of the test's choosing. Two tests stand apart from that run: one parses lists
 * directly, the other draws the view's bar with a software renderer and reads its pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AssetFixture.h"
#include "TempFolder.h"
#include "core/app/ApplicationContext.h"
#include "core/app/CommonContextParams.h"
#include "core/app/preloader/ApplicationPreloadManager.h"
#include "core/app/preloader/ApplicationPreloaderView.h"
#include "core/app/preloader/BaseApplicationPreloaderAction.h"
#include "core/assets/AssetsModule.h"
#include "core/assets/IFile.h"
#include "core/assets/ITextureManager.h"
#include "platform/display/NativeOverlay.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/NativePicture.h"
#include "platform/display/NativeRect.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// An action of the sound action's weight that is done at once.
class QuickAction : public BaseApplicationPreloaderAction {
 public:
  QuickAction() : BaseApplicationPreloaderAction("action.quick", 0.05) {}
};

// Notes when it gets its head start and its run, and what of the shared assets it finds then.
class NotingAction : public BaseApplicationPreloaderAction {
 public:
  NotingAction() : BaseApplicationPreloaderAction("action.noting", 0.05) {}
  void prepare(const std::shared_ptr<IApplicationContext>& context) override { note("prepare", context); }
  void execute(const std::shared_ptr<IApplicationContext>& context) override {
    note("execute", context);
    // Since execute() is replaced here, the action has to announce its own completion, which the
    // preloader waits for before it can finish.
    handleExecutionCompleted();
  }
  std::vector<std::string> calls;

 private:
  // Uses a lookup that does not start a load, so asking leaves the state as it is. A null result
  // means the file has not been created yet; otherwise isLoaded() separates a file still loading
  // from a finished one.
  void note(const std::string& call, const std::shared_ptr<IApplicationContext>& context) {
    const auto list = context->getRealization<IFileManager>()->getFile("assets/config/sounds.xml");
    calls.push_back(call + (!list ? " without the list" : list->isLoaded() ? " with the list" : " as the list loads"));
  }
};

// The preloader over the assets module of a real context, on a given application folder.
class Preloader : public ::testing::Test {
 protected:
  // Starts one complete run with fresh objects, but values and ends are kept from earlier runs. If
  // ends already holds an entry the frame loop does not turn at all, so a test that starts twice
  // clears it in between.
  void start(const std::string& folder, PreloaderActions actions = {std::make_shared<QuickAction>()}) {
    runtime = std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.framesPerSecond = 1000, .applicationDirectory = folder});
    auto params = std::make_shared<ParameterDictionary>();
    (*params)[CommonContextParams::PARAM_STAGE] = std::static_pointer_cast<platform::IRuntime>(runtime);
    (*params)[CommonContextParams::PARAM_RENDER_CONTEXT] =
        std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
    context = std::make_shared<ApplicationContext>();
    context->addModule(std::make_shared<AssetsModule>());
    context->initialize(params);
    // The file manager comes from the assets module, so the root can be set only after the context
    // is initialised, and it is set before the preloader asks for its first file.
    context->getRealization<IFileManager>()->setRootPath(folder + "/");
    preloader = std::make_shared<ApplicationPreloadManager>(context, std::move(actions));
    // Attached before initialize(), so that the opening progress value of 0 is caught as well.
    preloader->addEventListener("progress", onProgress);
    preloader->addEventListener(platform::Event::COMPLETE, onEnd);
    preloader->addEventListener(platform::Event::ERROR, onEnd);
    preloader->initialize();
    // The limit keeps a run that never ends from hanging the test; ends then stays empty and the
    // expectation on it fails.
    for (int frame = 0; frame < 5000 && ends.empty(); ++frame) runtime->runFrames(1);
  }
  // An application folder of the test's own with the given asset lists.
  std::string folderWith(const std::string& shared, const std::string& platformList = "<assets/>") {
    // Each call gets a numbered folder of its own, so lists from an earlier call cannot leak in,
    // and copy_file below does not meet an existing target, which it would refuse.
    const auto folder = temp.path() / std::to_string(++lists);
    for (const auto& [path, text] : {std::pair{"assets/config/assets.xml", shared},
                                     std::pair{"assetsPlatformSpecific/config/assets.xml", platformList},
                                     std::pair{"assets/config/levels.xml", std::string("<levels/>")}}) {
      // An ofstream does not create folders, and the write would fail silently without them.
      std::filesystem::create_directories((folder / path).parent_path());
      std::ofstream(folder / path) << text;
    }
    const auto built = std::filesystem::path(PELLORIA_BINARY_DIR) / "assets/textures/1x";
    std::filesystem::create_directories(folder / "assets/textures/1x");
    for (const char* file : {"gameatlas.atf", "gameatlas.xml"}) std::filesystem::copy_file(built / file, folder / "assets/textures/1x" / file);
    return folder.string();
  }

  testing::TempFolder temp{"pelloria-preloader"};
  int lists = 0;
  std::shared_ptr<platform::HeadlessRuntime> runtime;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<ApplicationPreloadManager> preloader;
  std::vector<double> values;
  std::vector<std::string> ends;
  platform::Listener onProgress = platform::makeListener([this](platform::Event& event) {
    // The value form of any_cast throws if the data is not a double, so a progress event with
    // another payload does not pass unnoticed.
    values.push_back(std::any_cast<double>(event.data()));
  });
  platform::Listener onEnd = platform::makeListener([this](platform::Event& event) { ends.push_back(event.type()); });
};

TEST_F(Preloader, TheShippedListsReportTheirProgressInOrder) {
  start(PELLORIA_BINARY_DIR);
  ASSERT_EQ(ends, std::vector<std::string>{"complete"});
  // Guards the iterators below: one value at the front and three at the end are checked on their
  // own, so five leave at least one for the loop.
  ASSERT_GE(values.size(), 5u);
  EXPECT_EQ(values.front(), 0);
  const std::vector<double> last(values.end() - 3, values.end());
  // The quick action weighs 0.05, so 0.95 is reached with just the action outstanding. Its
  // completion brings 1, and the run closes with 1 once more.
  EXPECT_EQ(last, (std::vector<double>{0.95, 1, 1}));
  double before = 0;
  for (auto it = values.begin() + 1; it != values.end() - 3; ++it) {
    // Solves the value for k, which has to be a whole number. For k = 2 the value is 0.05 + 0.9 /
    // 11, about 0.1318, and the formula leads back to 2. The tolerance absorbs rounding in the
    // division.
    const double k = (*it - 0.05) / 0.45 * 11;
    EXPECT_NEAR(k, std::round(k), 1e-9) << *it << " is 0.05 + 0.45 k / 11";
    EXPECT_GE(*it, before);
    before = *it;
  }
  const auto textures = context->getRealization<ITextureManager>();
  for (const char* region : {"tile0_1", "narrator_happy", "gameBackground"})
    EXPECT_NE(textures->getTextureInAtlas(region), nullptr) << region;
  EXPECT_NE(context->getRealization<IFileManager>()->getFile("assets/config/sounds.xml"), nullptr);
}

TEST_F(Preloader, AnActionGetsItsHeadStartAsTheSharedAssetsBeginLoadingAndRunsAfterThem) {
  // Kept in a variable so that its calls can be read after the preloader has run it.
  const auto action = std::make_shared<NotingAction>();
  start(PELLORIA_BINARY_DIR, {action});
  ASSERT_EQ(ends, std::vector<std::string>{"complete"});
  EXPECT_EQ(action->calls, (std::vector<std::string>{"prepare as the list loads", "execute with the list"}));
}

TEST_F(Preloader, ASharedAssetThatFailsStopsItNamingTheStageAndFile) {
  // The platform list is left at its empty default, so the failure can come only from the shared
  // stage. The message is checked in two parts, the stage and the path.
  start(folderWith(R"(<assets><asset type="file" path="assets/config/missing.xml"/></assets>)"));
  EXPECT_EQ(ends, std::vector<std::string>{"error"});
  EXPECT_NE(preloader->failure().find("shared assets: "), std::string::npos) << preloader->failure();
  EXPECT_NE(preloader->failure().find("assets/config/missing.xml"), std::string::npos) << preloader->failure();
}

TEST_F(Preloader, APlatformAssetThatFailsStillRunsTheActions) {
  // These two files do not exist. Unlike a missing shared asset this does not stop the run: the
  // actions follow, the ending is "complete" and progress still reaches 1. The shared list also
  // carries an entry of unknown type, which must not disturb the run either.
  const std::string platformList = R"(<assets><asset type="texture" image="assetsPlatformSpecific/textures/{r}x/gone.atf"
      config="assetsPlatformSpecific/textures/{r}x/gone.xml"/></assets>)";
  start(folderWith(R"(<assets><asset type="texture" image="assets/textures/{r}x/gameatlas.atf"
      config="assets/textures/{r}x/gameatlas.xml"/><asset type="unknown" path="x"/></assets>)", platformList));
  EXPECT_EQ(ends, std::vector<std::string>{"complete"});
  EXPECT_EQ(values.back(), 1);
}

TEST_F(Preloader, ABadOrClimbingListFails) {
  // The first list is cut off in the middle of an element and cannot be parsed. The second is well
  // formed, but its path climbs out of the application folder.
  for (const char* list : {"<assets><asset", R"(<assets><asset type="file" path="../../etc/passwd"/></assets>)"}) {
    ends.clear();
    start(folderWith(list));
    EXPECT_EQ(ends, std::vector<std::string>{"error"}) << list;
  }
}

TEST_F(Preloader, ListsKeepTheirOrderPassOverOtherTypesAndReplaceTheFirstIndexMark) {
  // With index 2, "t/{r}x/{r}.atf" becomes "t/2x/{r}.atf", as only the first mark in a path is
  // replaced. Of the five elements the sound and the one without a type are passed over, leaving
  // texture, font and file in the order written.
  const auto list = ApplicationPreloadManager::readAssetList(R"(<assets><!-- a comment -->
      <asset type="texture" image="t/{r}x/{r}.atf" config="t/{r}x/a.xml"/>text<asset type="sound" path="x"/>
      <entry type="font" config="f.xml"/><asset path="none.xml"/><asset type="file" path="{r}.xml"/></assets>)", 2);
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].image, "t/2x/{r}.atf");
  EXPECT_EQ(list.entries[0].config, "t/2x/a.xml");
  EXPECT_EQ(list.entries[1].config, "f.xml") << "element names play no part";
  EXPECT_EQ(list.entries[2].path, "2.xml");
  // Broken XML is reported through the error text of the result and not by an exception.
  EXPECT_FALSE(ApplicationPreloadManager::readAssetList("<assets><asset", 1).error.empty());
}

TEST(PreloaderViewTest, TheBarFillsFromItsLeftEdge) {
  auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
  // The plain pointer has to be taken before the backend is moved into the render context, which
  // owns it from then on. It stays usable as long as that context lives.
  auto* software = backend.get();
  auto renderContext = std::make_shared<platform::RenderContext>(std::move(backend));
  auto stage = platform::Stage::create(480, 762, renderContext);
  const auto view = ApplicationPreloaderView::create(480, 762);
  stage->nativeOverlay().addChild(view);
  // A duration of 0 sets the mask at once: the next line already finds it at 0.45 of the fill's
  // width, without the tween engine being advanced.
  view->progress(0.45, 0);
  EXPECT_FLOAT_EQ(view->barMask()->width(), 0.45f * view->barFill()->width());
  stage->renderFrame();
  ASSERT_TRUE(software->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/preloader-midway.png"));

  int width = 0, height = 0;
  const auto pixels = software->readPixels(width, height);
  // Pixels lie row by row with four bytes each. At a width of 480, the point 10, 2 is pixel 970
  // and begins at byte 3880. The first three bytes are compared and the fourth is left out.
  const auto at = [&](float x, float y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  const float y = view->barFill()->y() + view->barFill()->height() / 2;
  // The points at 0.2 and 0.8 of the bar lie on either side of the 0.45 edge, so one is in the
  // filled part and the other in the empty part.
  const float left = view->barFill()->x() + 0.2f * view->barFill()->width();
  const float right = view->barFill()->x() + 0.8f * view->barFill()->width();
  EXPECT_NE(at(left, y), at(right, y)) << "the filled part differs from the empty part";

  bool completed = false;
  const auto done = platform::makeListener([&](platform::Event&) { completed = true; });
  view->addEventListener(platform::Event::COMPLETE, done);
  view->progress(1);
  // Time is moved by hand: after 0.05 s the bar is still on its way, and a further 0.06 s makes
  // 0.11, just past the 0.1 s it takes.
  platform::TweenEngine::shared().advanceTime(0.05);
  EXPECT_FALSE(completed);
  platform::TweenEngine::shared().advanceTime(0.06);
  EXPECT_TRUE(completed) << "exactly 1 finishes in 0.1 s";
  EXPECT_FLOAT_EQ(view->barMask()->width(), view->barFill()->width());
  view->destroy();
}

}  // namespace
}  // namespace pelloria
