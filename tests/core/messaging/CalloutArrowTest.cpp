/*
 * Drives the callout arrow with a tween engine that the tests step by hand, so bounces and fades
 * can be checked at exact times. The fixture loads the game atlas over a null render backend,
 * registers it with the texture manager of a configured context, and creates the arrow from that
 * manager and the engine. The tests then show or hide the arrow, advance the clock and compare its
 * position, alpha and visibility.
 */
#include "core/messaging/CalloutArrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "core/config/ConfiguredContext.h"
// After the fixture, whose includes come first.
#include "core/assets/ITextureManager.h"
#include "platform/display/Image.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// A file that can't be opened gives an empty string, not an error.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The game's texture manager with the generated game atlas, and a tween clock of the test's own.
class CalloutArrowTest : public ::testing::Test {
 protected:
  // The atlas is registered before the arrow is created, because the arrow's body takes its
  // texture from the manager.
  void SetUp() override {
    context = configured.start();
    textures = context->getRealization<ITextureManager>();
    const std::filesystem::path folder = std::filesystem::path(PELLORIA_BINARY_DIR) / "assets/textures/1x";
    const std::string atf = read(folder / "gameatlas.atf");
    const auto atlas = platform::TextureAtlas::fromXml(
        platform::TexturePage::fromAtf(render, std::vector<std::uint8_t>(atf.begin(), atf.end())),
        read(folder / "gameatlas.xml"));
    ASSERT_TRUE(atlas);
    textures->addTextureAtlas("gameatlas", atlas, 0);
    arrow = CalloutArrow::create(textures, &tweens);
  }
  void TearDown() override { textures->clearAllTextuere(); }

  // Runs whole ticks of 0.01, so 0.5 makes 50 of them. Rounding matters for products such as 0.29
  // * 100, which falls just below 29 and would lose a tick if cut off.
  void advance(double seconds) {
    for (long step = std::lround(seconds * 100); step > 0; --step) tweens.advanceTime(0.01);
  }

  std::shared_ptr<platform::RenderContext> render =
      std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
  testing::ConfiguredContext configured;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<ITextureManager> textures;
  platform::TweenEngine tweens;
  // Declared last and so destroyed first, before the tween engine whose plain pointer it was
  // given.
  std::shared_ptr<CalloutArrow> arrow;
};

TEST_F(CalloutArrowTest, HangsFromItsOriginAndStartsHidden) {
  EXPECT_FALSE(arrow->visible());
  EXPECT_FALSE(arrow->touchable());
  const auto& body = *arrow->body();
  EXPECT_EQ(body.texture(), textures->getTextureInAtlas("calloutArrow"));
  ASSERT_GT(body.texture()->width(), 0);
  EXPECT_FLOAT_EQ(body.x(), -body.texture()->width() / 2);
  EXPECT_EQ(body.y(), 0);
}

TEST_F(CalloutArrowTest, BouncesAlongItsBodyAwayFromTheTargetAndBack) {
  struct Case {
    double rotation;
    float farX, farY;
  };
  // The default travel is 30 along the turned body: from (100, 200), rotation 0 ends at y 230, pi
  // at y 170, and pi / 2 at x 70.
  for (const Case& c : {Case{0, 100, 230}, Case{std::numbers::pi, 100, 170}, Case{std::numbers::pi / 2, 70, 200}}) {
    // From the second case on, the arrow is still at the far point of the last bounce, so showAt
    // has to place it afresh.
    arrow->showAt(100, 200, c.rotation);
    EXPECT_TRUE(arrow->visible());
    EXPECT_EQ(arrow->alpha(), 1);
    advance(0.5);
    EXPECT_NEAR(arrow->x(), c.farX, 1e-3) << c.rotation;
    EXPECT_NEAR(arrow->y(), c.farY, 1e-3) << c.rotation;
    advance(0.5);
    EXPECT_NEAR(arrow->x(), 100, 1e-3) << c.rotation;
    EXPECT_NEAR(arrow->y(), 200, 1e-3) << c.rotation;
    advance(0.5);
    EXPECT_NEAR(arrow->y(), c.farY, 1e-3) << "it keeps bouncing";
  }
}

TEST_F(CalloutArrowTest, HidingFadesOutOnceAndRestartsAFadeFromWhereItIs) {
  arrow->hide();  // hidden already: nothing starts
  advance(0.2);
  EXPECT_FALSE(arrow->visible());
  arrow->showAt(100, 200, 0);
  advance(0.1);
  arrow->hide();
  advance(0.1);
  const float midway = arrow->alpha();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  const float y = arrow->y();
  // Hiding again in mid-fade goes on from the current alpha: still visible 0.05 later, gone 0.15
  // later.
  arrow->hide();
  advance(0.05);
  EXPECT_LT(arrow->alpha(), midway);
  EXPECT_TRUE(arrow->visible());
  advance(0.1);
  EXPECT_FALSE(arrow->visible());
  EXPECT_EQ(arrow->y(), y);  // the bounce stopped
}

TEST_F(CalloutArrowTest, AnOwnerMayBounceItFurtherAndDestroyItWhileItMoves) {
  const auto parent = platform::Sprite::create();
  parent->addChild(CalloutArrow::create(textures, &tweens, 50));
  std::weak_ptr<CalloutArrow> far = std::static_pointer_cast<CalloutArrow>(parent->getChildAt(0));
  far.lock()->showAt(0, 0, 0);
  advance(0.5);
  EXPECT_NEAR(far.lock()->y(), 50, 1e-3);
  // The parent holds the only lasting reference. The pointer from lock() keeps the arrow alive
  // until this statement ends, and then it expires.
  far.lock()->destroy();
  EXPECT_TRUE(far.expired());
  advance(1);  // its bounce never calls back
  arrow->makeNotVisible();
  EXPECT_FALSE(arrow->visible());
}

}  // namespace
}  // namespace pelloria
