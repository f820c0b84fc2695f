#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "DisplayFixture.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace pelloria::platform {
namespace {

using test::makeAtlas;

// Nearest-pixel sampling, so that colours stay exact up to the region's edges.
std::shared_ptr<Image> crisp(std::shared_ptr<Texture> texture) {
  auto image = Image::create(std::move(texture));
  image->setSmoothing(false);
  return image;
}

// Frames drawn by the SDL software renderer into its own surface; pixels read back.
class PainterPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = SdlRenderBackend::createSoftware(100, 100);
    ASSERT_TRUE(backend);
    _backend = backend.get();
    context = std::make_shared<RenderContext>(std::move(backend));
    stage = Stage::create(100, 100, context);
    atlas = makeAtlas(context);
    ASSERT_TRUE(atlas);
  }

  std::uint32_t pixelAt(int x, int y) {
    stage->renderFrame();
    int width = 0, height = 0;
    const auto pixels = _backend->readPixels(width, height);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return static_cast<std::uint32_t>(pixels[i]) << 16 | static_cast<std::uint32_t>(pixels[i + 1]) << 8 |
           pixels[i + 2];
  }

  std::vector<std::uint8_t> pixels() {
    int width = 0, height = 0;
    return _backend->readPixels(width, height);
  }

  std::shared_ptr<RenderContext> context;
  std::shared_ptr<Stage> stage;
  std::shared_ptr<TextureAtlas> atlas;

 private:
  SdlRenderBackend* _backend = nullptr;
};

TEST_F(PainterPixelTest, QuadsLeftOutOffTheStageNeverIncludeOneThatShows) {
  // A grid of images and quads much bigger than the stage, scrolled and turned so that quads
  // cross every edge, at whole and fractional offsets.
  auto grid = Sprite::create();
  for (int row = 0; row < 30; ++row)
    for (int col = 0; col < 30; ++col) {
      std::shared_ptr<DisplayObject> cell;
      if ((row + col) % 2) cell = crisp(atlas->getTexture("quads"));
      else cell = Quad::create(16, 16, 0x10000 * row + 0x100 * col + 0x80);
      cell->setX(static_cast<float>(col * 17));
      cell->setY(static_cast<float>(row * 17));
      grid->addChild(cell);
    }
  stage->addChild(grid);
  for (const auto& [x, y, rotation] : {std::tuple{-200.0f, -150.0f, 0.0f}, {-233.5f, -101.25f, 0.0f},
                                       {-0.5f, -0.5f, 0.3f}, {-160.0f, 40.0f, -0.6f}, {99.5f, 99.5f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "scrolled to " << x << ", " << y << " turned " << rotation);
    grid->setX(x);
    grid->setY(y);
    grid->setRotation(rotation);
    stage->renderFrame();
    const auto culled = pixels();
    EXPECT_LT(stage->painter().drawCalls(), 900) << "most of the grid is left out";
    // The same tree by a painter whose screen is far bigger, so that it leaves nothing out.
    Painter everything(context);
    everything.beginFrame(100000, 100000, stage->color());
    everything.render(*stage);
    everything.endFrame();
    EXPECT_EQ(pixels(), culled);
  }
}

TEST_F(PainterPixelTest, AtlasImageLandsWithPivotScaleAndRotation) {
  auto image = crisp(atlas->getTexture("quads"));
  image->setPivotX(8);
  image->setPivotY(8);
  image->setX(50);
  image->setY(50);
  image->setScale(2);  // 32 x 32 around (50, 50)
  stage->addChild(image);

  EXPECT_EQ(pixelAt(42, 42), 0xFF0000u);
  EXPECT_EQ(pixelAt(58, 42), 0x00FF00u);
  EXPECT_EQ(pixelAt(42, 58), 0x0000FFu);
  EXPECT_EQ(pixelAt(58, 58), 0xFFFFFFu);
  EXPECT_EQ(pixelAt(30, 50), 0x000000u) << "nothing outside the image";

  image->setRotation(std::numbers::pi_v<float> / 2);  // a quarter clockwise: red moves top-right
  EXPECT_EQ(pixelAt(58, 42), 0xFF0000u);
  EXPECT_EQ(pixelAt(42, 58), 0xFFFFFFu);

  image->setScaleX(-2);  // mirrored and turned
  image->setRotation(0);
  EXPECT_EQ(pixelAt(58, 42), 0xFF0000u);
  EXPECT_EQ(pixelAt(42, 42), 0x00FF00u);
}

// The software rasterizer works in fixed point: corners far outside the target overflowed it
// and made it read outside the texture. Only the part on the target reaches it now, and a
// picture whose corners are not numbers is left out.
TEST_F(PainterPixelTest, AHugeOrBrokenPictureDrawsOnlyWhatIsOnTheTarget) {
  auto image = crisp(atlas->getTexture("quads"));
  image->setScale(100000);  // each quadrant some 800,000 pixels wide,
  image->setX(-1200000);    // the white one's middle on the target
  image->setY(-1200000);
  stage->addChild(image);
  auto broken = crisp(atlas->getTexture("quads"));
  broken->setX(std::numeric_limits<float>::quiet_NaN());
  stage->addChild(broken);

  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {99, 0}, {0, 99}, {99, 99}, {50, 50}})
    EXPECT_EQ(pixelAt(x, y), 0xFFFFFFu) << x << ", " << y;
}

TEST_F(PainterPixelTest, TintAndAlphaModulateTheTexture) {
  auto image = crisp(atlas->getTexture("quads"));
  image->setScale(4);  // white quadrant at 32..64
  image->setColor(0x00FF00);
  stage->addChild(image);
  EXPECT_EQ(pixelAt(48, 48), 0x00FF00u) << "white tinted green";
  EXPECT_EQ(pixelAt(16, 16), 0x000000u) << "red tinted green is black";

  image->setColor(0xFFFFFF);
  image->setAlpha(0.5f);
  stage->setColor(0x000000);
  const std::uint32_t half = pixelAt(48, 48);
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);

  auto parent = Sprite::create();
  stage->addChild(parent);
  parent->addChild(image);
  parent->setAlpha(0.5f);  // alphas multiply down the tree
  EXPECT_NEAR(static_cast<int>(pixelAt(48, 48) >> 16), 64, 2);

  parent->setVisible(false);
  EXPECT_EQ(pixelAt(48, 48), 0x000000u);
}

TEST_F(PainterPixelTest, RotatedAndTrimmedRegionsShowTheirPicture) {
  auto turned = crisp(atlas->getTexture("turned"));
  EXPECT_FLOAT_EQ(turned->width(), 16);
  EXPECT_FLOAT_EQ(turned->height(), 8);
  turned->setScale(4);  // 64 x 32: red left half, green right half
  stage->addChild(turned);
  EXPECT_EQ(pixelAt(10, 16), 0xFF0000u);
  EXPECT_EQ(pixelAt(54, 16), 0x00FF00u);
  turned->removeFromParent();

  auto trimmed = crisp(atlas->getTexture("trimmed"));
  EXPECT_FLOAT_EQ(trimmed->width(), 12) << "an image has its untrimmed size";
  EXPECT_FLOAT_EQ(trimmed->height(), 10);
  trimmed->setScale(4);  // the white 8 x 8 sits at (2, 1) of the frame: 8..40 x 4..36
  stage->addChild(trimmed);
  EXPECT_EQ(pixelAt(6, 20), 0x000000u);
  EXPECT_EQ(pixelAt(10, 6), 0xFFFFFFu);
  EXPECT_EQ(pixelAt(38, 34), 0xFFFFFFu);
  EXPECT_EQ(pixelAt(42, 20), 0x000000u);
}

TEST_F(PainterPixelTest, BlendModesAndFlatteningKeepTheLook) {
  auto back = Quad::create(100, 100, 0x808080);
  auto overlay = Quad::create(50, 100, 0xFF0000);
  stage->addChild(back);
  stage->addChild(overlay);
  overlay->setBlendMode(BlendMode::Multiply);
  EXPECT_EQ(pixelAt(10, 10), 0x800000u);
  overlay->setBlendMode(BlendMode::Add);
  EXPECT_EQ(pixelAt(10, 10), 0xFF8080u);

  auto group = Sprite::create();
  group->addChild(back);
  group->addChild(overlay);
  stage->addChild(group);
  group->flatten();
  EXPECT_EQ(pixelAt(10, 10), 0xFF8080u);
  EXPECT_EQ(pixelAt(90, 10), 0x808080u);
  overlay->setColor(0x0000FF);  // flattened: the change does not show until unflatten
  EXPECT_EQ(pixelAt(10, 10), 0xFF8080u);
  group->unflatten();
  EXPECT_EQ(pixelAt(10, 10), 0x8080FFu);

  stage->addChildAt(back, 0);
  overlay->setBlendMode(BlendMode::Auto);  // takes the group's mode, flattened or not
  group->setBlendMode(BlendMode::Multiply);
  EXPECT_EQ(pixelAt(10, 10), 0x000080u);
  group->flatten();
  EXPECT_EQ(pixelAt(10, 10), 0x000080u);
}

TEST_F(PainterPixelTest, ScreenshotIsWrittenAsPng) {
  stage->addChild(crisp(atlas->getTexture("quads")));
  stage->renderFrame();
  const std::string path = std::string(PELLORIA_BINARY_DIR) + "/display_screenshot.png";
  auto& backend = static_cast<SdlRenderBackend&>(context->backend());
  ASSERT_TRUE(backend.saveScreenshot(path));
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char magic[4] = {};
  EXPECT_EQ(std::fread(magic, 1, 4, file), 4u);
  std::fclose(file);
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
}

}  // namespace
}  // namespace pelloria::platform
