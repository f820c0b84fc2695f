/*
 * Opens popups and layered screens through the real panel manager and checks their layout, their
 * tweens, their closing and the pixels they draw. The fixture starts the context, loads the atlas
 * and hands the manager a stage; each test then opens a registered panel by name and moves the
 * shared tween clock by hand. Time passes only through advance, so the moments the tests look at
 * are exact to 10 ms. The stage size, the tween engine and the close button switch are static or
 * shared, so SetUp and TearDown put them in order around each test.
 */
#include "core/panels/BasePopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/config/ConfiguredContext.h"
#include "game/GameLayerManagers.h"
// After the fixture, whose includes come first.
#include "core/assets/IFileManager.h"
#include "core/assets/PreloadedFiles.h"
#include "core/panels/PanelEvent.h"
#include "core/panels/PanelManager.h"
#include "data/LevelFile.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// Three layers are the least that show both rules: layer 0 is scaled as the background, while 1
// and 2 are scaled and placed as content.
class ThreeLayerScreen : public BaseGamePanel {
 public:
  using BaseGamePanel::BaseGamePanel;

 protected:
  int numLayers() const override { return 3; }
};

// A popup as the game's popups are built: content in the container, then a resize.
class TestPopup : public BasePopup {
 public:
  using BasePopup::BasePopup;
  // Static because the manager constructs the popup itself, so a test has to choose before it
  // opens one. SetUp sets it back to false.
  inline static bool withCloseButton = false;

 protected:
  // The base builds first because the container must exist before the back goes into it. The pivot
  // is half of 460 x 300, which puts the middle of the back on the container's origin. The close
  // button takes its place from _back, so it is made after it, and the resize comes last, when the
  // content is complete.
  void buildElements() override {
    BasePopup::buildElements();
    _back = platform::Quad::create(460, 300, 0x8040C0);
    _back->setPivotX(230);
    _back->setPivotY(150);
    _popupContainer->addChild(_back);
    if (withCloseButton) makeCloseButton();
    resizeStageHandler();
  }
};

// Reads until the end of the stream. A file that cannot be opened gives an empty vector instead of
// an error, so the caller notices it only when the atlas is built from it.
std::vector<std::uint8_t> bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The game's own context and service locator, the generated game atlas in its texture
// manager, and the manager's layers on a stage of 540 x 960.
class BasePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestPopup::withCloseButton = false;
    context = configured.start();
    // The result is the number of files loaded, 1 for the single path asked for. The level file
    // has to be there before the managers are created.
    ASSERT_EQ(testing::preloadFiles(*context->getRealization<IFileManager>(), *configured.runtime, {LevelFile::PATH}), 1);
    managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
    const std::filesystem::path folder = std::filesystem::path(PELLORIA_BINARY_DIR) / "assets/textures/1x";
    const auto xml = bytes(folder / "gameatlas.xml");
    atlas = platform::TextureAtlas::fromXml(platform::TexturePage::fromAtf(render, bytes(folder / "gameatlas.atf")),
                                            std::string(xml.begin(), xml.end()));
    ASSERT_TRUE(atlas);
    managers->textureManager()->addTextureAtlas("gameatlas", atlas, 0);
    manager = std::dynamic_pointer_cast<PanelManager>(managers->panelManager());
    ASSERT_TRUE(manager);
    // The scale factors are worked out before the stage and the panels exist, because panels lay
    // themselves out by them as they are built.
    resizeStage(540, 960);
    stage = platform::Stage::create(540, 960, render);
    manager->setDisplayContainer(stage, 540, 960);
    manager->registerPanel<ThreeLayerScreen>("Screen");
    manager->registerPanel<TestPopup>("Popup");
  }
  // This also runs when an assertion stopped SetUp half way, hence the test for managers. Tweens
  // still running belong to the shared engine and would otherwise go on into the next test with
  // targets from this one.
  void TearDown() override {
    platform::TweenEngine::shared().killAll();
    if (managers) managers->textureManager()->removeTextureAtlas("gameatlas", true);
    CommonManagers::forgetInstance();
  }

  // The dimensions are written first, since updateScaleFactors takes no arguments and works from
  // what is stored. Panels that are already open do not change until their resizeStageHandler
  // runs.
  static void resizeStage(int width, int height) {
    ScreenProperties::StageDimensions = {static_cast<float>(width), static_cast<float>(height)};
    ScreenProperties::updateScaleFactors();
  }
  // The game's tween clock in steps of 10 ms.
  static void advance(double seconds) {
    // Rounding matters here: 0.29 * 100 is slightly less than 29 in floating point, and cutting it
    // off would give 28 steps instead of 29.
    for (long step = std::lround(seconds * 100); step > 0; --step) platform::TweenEngine::shared().advanceTime(0.01);
  }
  // The popup comes back as the test's own class. The manager holds a reference of its own, so the
  // popup stays open even if the caller drops the result.
  std::shared_ptr<TestPopup> openPopup() { return std::dynamic_pointer_cast<TestPopup>(manager->open("Popup")); }

  // SDL's software renderer, so a test can look at what the popup draws.
  platform::SdlRenderBackend* software = nullptr;
  // The initialiser writes software while the members are being built, so software must stay
  // declared above render; below it, its own nullptr would wipe the pointer afterwards. The
  // context owns the backend, and software is only a view of it.
  std::shared_ptr<platform::RenderContext> render = [this] {
    auto backend = platform::SdlRenderBackend::createSoftware(540, 960);
    software = backend.get();
    return std::make_shared<platform::RenderContext>(std::move(backend));
  }();
  testing::ConfiguredContext configured;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<CommonManagers> managers;
  std::shared_ptr<platform::TextureAtlas> atlas;
  std::shared_ptr<PanelManager> manager;
  std::shared_ptr<platform::Stage> stage;
};

TEST_F(BasePopupTest, LayersScaleAndPlaceToTheStage) {
  struct Case {
    int width, height;
    float background, content, offsetY;
  };
  for (const Case& c : {Case{540, 960, 960.0f / 762, 1.125f, 51.375f}, Case{960, 1524, 2, 2, 0}}) {
    resizeStage(c.width, c.height);
    const auto screen = std::dynamic_pointer_cast<BaseGamePanel>(manager->open("Screen"));
    ASSERT_EQ(screen->layers().size(), 3u);
    screen->resizeStageHandler();
    screen->resizeStageHandler();  // twice is the same as once
    EXPECT_NEAR(screen->layers()[0]->scaleX(), c.background, 1e-5);
    EXPECT_EQ(screen->layers()[0]->y(), 0);
    for (int index : {1, 2}) {
      EXPECT_NEAR(screen->layers()[index]->scaleY(), c.content, 1e-5) << c.width;
      EXPECT_EQ(screen->layers()[index]->x(), 0);
      EXPECT_NEAR(screen->layers()[index]->y(), c.offsetY, 1e-4) << c.width;
    }
  }
}

TEST_F(BasePopupTest, ThePopupCentresItsContainerAndItsScrimCoversTheStage) {
  const auto popup = openPopup();
  const auto centre = popup->popupContainer()->localToGlobal({0, 0});
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  auto& scrim = *popup->scrim();
  // The scrim is a tenth larger than the stage, 594 x 1056, but its own size is measured inside
  // the scaled background layer: 594 / (960 / 762) = 471.4875 and 1056 / (960 / 762) = 838.2.
  EXPECT_NEAR(scrim.width(), 471.4875, 1e-3);
  EXPECT_NEAR(scrim.height(), 838.2, 1e-3);
  const auto onStage = popup->scrim()->getBounds(stage.get());
  EXPECT_NEAR(onStage.width, 594, 0.01);
  EXPECT_NEAR(onStage.height, 1056, 0.01);
  EXPECT_EQ(scrim.color(), 0x222222u);
  EXPECT_FALSE(scrim.smoothing());
  EXPECT_TRUE(scrim.touchable());
  EXPECT_EQ(scrim.texture(), atlas->getTexture("whiteSquare32"));
}

// The two tweens end at different times: the container is done after 0.3 s, while the scrim
// reaches its 0.8 only by 0.4 s. Other tests therefore advance 0.4 before they act on an opened
// popup.
TEST_F(BasePopupTest, AppearFadesTheScrimAndWidensTheContainer) {
  const auto popup = openPopup();
  const auto& container = *popup->popupContainer();
  EXPECT_EQ(popup->scrim()->alpha(), 0);
  EXPECT_EQ(container.alpha(), 0);
  EXPECT_FLOAT_EQ(container.scaleX(), 0.4f);
  advance(0.2);
  EXPECT_GT(container.scaleX(), 1);  // the back-out overshoot
  EXPECT_EQ(container.scaleY(), 1);
  advance(0.1);
  EXPECT_FLOAT_EQ(container.alpha(), 1);
  EXPECT_FLOAT_EQ(container.scaleX(), 1);
  EXPECT_LT(popup->scrim()->alpha(), 0.8f);
  advance(0.1);
  EXPECT_FLOAT_EQ(popup->scrim()->alpha(), 0.8f);
}

TEST_F(BasePopupTest, DisappearAsksOnceAfterThreeTenthsAndTheOpenerClosesItFromTheEvent) {
  // Only a weak reference is kept, so that the manager's close inside the event can really free
  // the popup and expired can prove it.
  std::weak_ptr<TestPopup> popup = openPopup();
  advance(0.4);
  int asked = 0;
  std::vector<std::string> closed;
  const auto onClosed = platform::makeListener([&](platform::Event& event) {
    closed.push_back(static_cast<PanelEvent&>(event).name());
  });
  manager->addEventListener(PanelEvent::CLOSE, onClosed);
  // The director's answer: close the popup it opened, dropping the last reference inside.
  const auto onComplete = platform::makeListener([&](platform::Event& event) {
    ++asked;
    const auto& data = std::any_cast<const GameFlowEvent::PopupDisappeared&>(event.data());
    EXPECT_EQ(data.popup.get(), static_cast<platform::EventDispatcher*>(popup.lock().get()));
    manager->close(std::dynamic_pointer_cast<IPanel>(popup.lock()));
  });
  popup.lock()->addEventListener(GameFlowEvent::POPUP_DISAPPEAR_COMPLETE, onComplete);
  // A bare pointer, good only while the popup is open; its last use is before the step that closes
  // the popup.
  auto* container = popup.lock()->popupContainer().get();
  popup.lock()->disappear();
  advance(0.29);
  EXPECT_EQ(asked, 0);
  EXPECT_LT(container->alpha(), 0.5f);  // the alpha tween survives the scale one
  advance(0.01);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(closed, std::vector<std::string>{"Popup"});
  EXPECT_TRUE(popup.expired());
  advance(0.2);
  EXPECT_EQ(asked, 1);
}

TEST_F(BasePopupTest, TheCloseButtonSitsInTheBacksCornerAndDisappears) {
  TestPopup::withCloseButton = true;
  const auto popup = openPopup();
  const auto& button = popup->closeButton();
  ASSERT_TRUE(button);
  // The back reaches from -230 to 230 and from -150 to 150 around the origin. The button sits 14
  // inside the top right corner: 230 - 14 = 216 and -150 + 14 = -136.
  EXPECT_EQ(button->x(), 216);
  EXPECT_EQ(button->y(), -136);
  EXPECT_FLOAT_EQ(button->scaleX(), 0.6f);
  advance(0.4);
  int asked = 0;
  const auto count = platform::makeListener([&](platform::Event&) { ++asked; });
  popup->addEventListener(GameFlowEvent::POPUP_DISAPPEAR_COMPLETE, count);
  button->dispatchEventWith(platform::Event::TRIGGERED, true);
  advance(0.3);
  EXPECT_EQ(asked, 1);
}

TEST_F(BasePopupTest, DestroyThenTheManagersCloseIsHarmless) {
  const auto screen = std::dynamic_pointer_cast<BaseGamePanel>(manager->open("Screen"));
  const auto popup = openPopup();
  // A copy of the list, so the layers can still be checked after destroy, whatever the screen does
  // with its own list.
  const auto layers = screen->layers();
  int closes = 0;
  const auto count = platform::makeListener([&](platform::Event&) { ++closes; });
  manager->addEventListener(PanelEvent::CLOSE, count);
  // The manager still lists a destroyed panel, so its close has to finish the removal and send one
  // CLOSE for each, two in all.
  for (const auto& panel : std::vector<std::shared_ptr<BaseGamePanel>>{popup, screen}) {
    panel->destroy();
    manager->close(std::dynamic_pointer_cast<IPanel>(panel));
  }
  EXPECT_EQ(closes, 2);
  for (const auto& layer : layers) EXPECT_TRUE(layer->isDisposed());
  EXPECT_EQ(screen->parent(), nullptr);
  EXPECT_EQ(screen->numChildren(), 0);
  EXPECT_FALSE(manager->getPanel("Screen"));
}

TEST_F(BasePopupTest, APopupDarkensTheStageAndShowsItsBackInTheMiddle) {
  stage->setColor(0x5A8FC8);
  TestPopup::withCloseButton = true;
  openPopup();
  advance(0.4);
  stage->renderFrame();
  ASSERT_TRUE(software->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/popup.png"));
  int width = 0, height = 0;
  // The pixels come row by row with four bytes each, so pixel (2, 2) of a 540 wide picture starts
  // at byte (2 * 540 + 2) * 4 = 4328.
  const auto pixels = software->readPixels(width, height);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  // 0x222222 at 0.8 over the stage colour, in every corner.
  const std::array<int, 3> dimmed = {int(0x22 * 0.8 + 0x5A * 0.2), int(0x22 * 0.8 + 0x8F * 0.2),
                                     int(0x22 * 0.8 + 0xC8 * 0.2)};
  // The red channel, for example, is 34 * 0.8 + 90 * 0.2 = 45.2, cut to 45. The tolerance of 2
  // allows for rounding in the blend.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{537, 2}, std::pair{2, 957}, std::pair{537, 957}})
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(at(x, y)[channel], dimmed[channel], 2) << x << "," << y;
  // The middle shows the back's own colour exactly, which needs the container to be fully opaque
  // by now.
  EXPECT_EQ(at(270, 480), (std::array<int, 3>{0x80, 0x40, 0xC0}));
}

}  // namespace
}  // namespace pelloria
