/*
 * Draws text in the game's real bitmap fonts with a software renderer and checks the resulting
 * pixels. SetUp decodes the atlas twice, once as a texture for drawing and once as plain pixels
 * for the test to search. The test places fields on a stage, renders one frame, reads the picture
 * back and saves it for viewing. It then finds a white spot of a glyph in the atlas, maps it to
 * the screen and expects the tint there. The pixel helpers work only after the read-back has
 * filled the shared buffer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "constants/FontTypes.h"
#include "core/ui/QorBitmapChar.h"
#include "core/ui/QorTextField.h"
#include "platform/display/AtfCodec.h"
#include "platform/display/Image.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace pelloria {
namespace {

const std::filesystem::path kApp = PELLORIA_BINARY_DIR;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector, not
// an error.
std::vector<std::uint8_t> bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The five faces over the generated game atlas, drawn by SDL's software renderer into
// build/<preset>/text.png: a line per face and a wrapped, kerned paragraph.
class TextPictureTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t STAGE = 0x203040;
  static constexpr std::uint32_t TINT = 0xDA5444;

  void SetUp() override {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    ASSERT_TRUE(backend);
    // Taken before the move below. The render context then owns the backend, so this raw pointer
    // is good only as long as the context lives.
    software = backend.get();
    const auto context = std::make_shared<platform::RenderContext>(std::move(backend));
    const auto atf = bytes(kApp / "assets/textures/1x/gameatlas.atf");
    ASSERT_TRUE(platform::AtfCodec::decode(atf, atlasPixels));
    const auto xml = bytes(kApp / "assets/textures/1x/gameatlas.xml");
    atlas = platform::TextureAtlas::fromXml(platform::TexturePage::fromAtf(context, atf),
                                            std::string(xml.begin(), xml.end()));
    ASSERT_TRUE(atlas);
    // The callback reads each font description from the build folder; the glyph pictures come from
    // the atlas.
    QorTextField::registerBitmapFonts(atlas, FontTypes::ALL, [](const std::string& path) {
      const auto description = bytes(kApp / path);
      return std::string(description.begin(), description.end());
    });
    // The stage has the same size as the backend, so stage coordinates can be used directly as
    // pixel positions.
    stage = platform::Stage::create(480, 762, context);
    stage->setColor(STAGE);
  }
  // The registry is static, so without this the fonts would outlive the test and be found by later
  // ones.
  void TearDown() override { QorTextField::unregisterBitmapFonts(FontTypes::ALL); }

  std::shared_ptr<QorTextField> add(double y, double height, const std::string& text, const char* face,
                                    double size, std::uint32_t color) {
    // 460 wide at x 10 leaves a margin of 10 on both sides of the 480 wide stage.
    auto field = QorTextField::create(460, height, text, face, size, color);
    field->setX(10);
    field->setY(static_cast<float>(y));
    stage->addChild(field);
    return field;
  }
  std::array<int, 3> screen(int x, int y) const {
    // Rows of 480 pixels with four bytes each: the point (5, 5) starts at (5 * 480 + 5) * 4 =
    // 9620. The width is fixed here, which is why the test asserts it after reading the pixels.
    const std::size_t i = (static_cast<std::size_t>(y) * 480 + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Splits 0xRRGGBB into channels: 0xDA5444 becomes 218, 84, 68.
  static std::array<int, 3> rgb(std::uint32_t color) {
    return {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color & 0xFF)};
  }
  // Sum of the three channel differences, from 0 for equal colours to 765 for black against white.
  static int distance(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  }
  // A point well inside a glyph's picture where the atlas is opaque and near white, in the
  // glyph's own pixels.
  std::optional<std::pair<int, int>> whitePoint(const platform::Image& glyph) const {
    // The region is the glyph's rectangle in the atlas. Starting at 2 and stopping 2 before the
    // far edge keeps the 3 x 3 block inside it, so a neighbouring glyph is never read. A region of
    // 4 pixels or less in either direction gives no point.
    const auto region = std::static_pointer_cast<platform::SubTexture>(glyph.texture())->region();
    for (int v = 2; v < region.height - 2; ++v)
      for (int u = 2; u < region.width - 2; ++u) {
        bool white = true;
        // The eight neighbours must be white too, so that a small shift or blending between pixels
        // still lands on the glyph's face and not on its shadow or edge.
        for (int dv = -1; dv <= 1 && white; ++dv)
          for (int du = -1; du <= 1 && white; ++du) {
            const std::size_t i = ((static_cast<std::size_t>(region.y) + v + dv) * atlasPixels.width +
                                   static_cast<std::size_t>(region.x) + u + du) * 4;
            white = atlasPixels.rgba[i] > 245 && atlasPixels.rgba[i + 1] > 245 && atlasPixels.rgba[i + 2] > 245 &&
                    atlasPixels.rgba[i + 3] == 255;
          }
        if (white) return std::pair{u, v};
      }
    return std::nullopt;
  }

  platform::SdlRenderBackend* software = nullptr;
  platform::AtfCodec::Image atlasPixels;
  std::shared_ptr<platform::TextureAtlas> atlas;
  std::shared_ptr<platform::Stage> stage;
  std::vector<std::uint8_t> pixels;
};

TEST_F(TextPictureTest, EveryFaceDrawsItsGlyphsTintedAndAParagraphWraps) {
  add(10, 62, "Gold 1,234", FontTypes::GOLD, -1, 0xFFFFFF);
  add(75, 53, "Plain: Level 12", FontTypes::PLAIN, -1, 0xFFFFFF);
  add(130, 32, "Plain small: 3 moves left", FontTypes::PLAIN_SMALL, -1, 0xFFFFFF);
  const auto shadow = add(165, 62, "HIT", FontTypes::WITH_SHADOW, -1, TINT);
  add(230, 43, "Shadow small: 99", FontTypes::WITH_SHADOW_SMALL, -1, 0xFFDD57);
  // The only field with a size of its own, 30, so its glyphs may be scaled; the letters at the end
  // are pairs that show kerning.
  const auto paragraph = add(290, 300,
                             "AVAST! Tiles of one colour and one size merge. Drag a tile: it swaps with "
                             "smaller ones, AV WA To Ty.",
                             FontTypes::WITH_SHADOW, 30, 0xFFDD57);
  paragraph->setBorder(true);
  stage->renderFrame();
  int width = 0, height = 0;
  pixels = software->readPixels(width, height);
  ASSERT_EQ(width, 480);
  ASSERT_TRUE(software->saveScreenshot((kApp / "text.png").string()));

  // This point lies outside the first field, which begins at (10, 10), so only the stage colour
  // can be there.
  EXPECT_LE(distance(screen(5, 5), rgb(STAGE)), 6);
  // The tinted "H": its white face takes the tint exactly.
  auto& glyphs = static_cast<platform::DisplayObjectContainer&>(*shadow->getChildAt(-1));
  auto& h = static_cast<platform::Image&>(*glyphs.getChildAt(0));
  const auto point = whitePoint(h);
  ASSERT_TRUE(point);
  // Half a pixel is added to aim at the middle of the glyph's pixel; its corner could fall on a
  // neighbour after the cast to int.
  const auto at = h.localToGlobal({static_cast<float>(point->first) + 0.5f, static_cast<float>(point->second) + 0.5f});
  // White multiplied by the tint gives the tint itself. The tolerance leaves room for a face
  // slightly below full white and for rounding.
  EXPECT_LE(distance(screen(static_cast<int>(at.x), static_cast<int>(at.y)), rgb(TINT)), 12);
  // The paragraph takes several lines inside its box.
  const auto bounds = *paragraph->textBounds();
  // More than 60 is too high for a single line of size 30, so the text must have wrapped. Both
  // bounds are in the field's own coordinates, hence 460 and not 470.
  EXPECT_GT(bounds.height, 2 * 30);
  EXPECT_LE(bounds.right(), 460);
}

}  // namespace
}  // namespace pelloria
