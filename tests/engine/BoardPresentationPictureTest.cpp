#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "constants/Colors.h"
#include "engine/ui/GridSpaceBackHighlight.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"

namespace pelloria::test {
namespace {

constexpr std::uint32_t STAGE_COLOR = 0x000000;

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The board on its surface, drawn by SDL's software renderer and written to
// build/<preset>/board-presentation.png.
class BoardPresentationPictureTest : public BoardFixture {
 protected:
  std::shared_ptr<platform::RenderContext> makeContext() override {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    backend_ = backend.get();
    return std::make_shared<platform::RenderContext>(std::move(backend));
  }

  void render() {
    auto stage = platform::Stage::create(480, 762, context);
    stage->setColor(STAGE_COLOR);
    stage->addChild(backs);
    stage->addChild(board);
    stage->renderFrame();
    pixels = backend_->readPixels(width, height);
  }

  // A point of the grid in cells (fractions allowed), on screen.
  std::array<int, 3> screen(double col, double row) const {
    const double d = GridProperties::tileDiameter();
    const int x = static_cast<int>(GridProperties::gridX + col * d);
    const int y = static_cast<int>(GridProperties::gridY + row * d);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  platform::SdlRenderBackend* backend_ = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(BoardPresentationPictureTest, TheSurfaceOutlinesThePlayableCellsAndABarShowsOnASeam) {
  ASSERT_NE(backend_, nullptr);
  build(plainLevel({"###ooo", "###ooo", "###ooo", "ooo1o1", "oooo1o"}));
  auto& highlight = *backs->gridSpaceBackHighlights()[3][3];
  highlight.show(tileAt(3, 3), false);  // as if a drag lined (3, 3) and (4, 3) up
  tweens.advanceTime(0.5);
  render();
  ASSERT_TRUE(backend_->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/board-presentation.png"));

  // A cell with no tile around shows the placemat: the same as the placemat beside the grid.
  const auto mat = screen(0.5, 0.5);
  EXPECT_NE(mat, (std::array<int, 3>{0, 0, 0}));
  EXPECT_LE(distance(mat, screen(1.5, 0.5)), 16);
  // The cell beside the tiles has its border piece on that side only.
  EXPECT_GT(distance(screen(2.95, 0.5), mat), 24) << "the side facing tiles";
  EXPECT_LE(distance(screen(2.05, 0.5), mat), 16) << "the side facing no tile";
  // The bar's tint shows in the gap between the two tiles it joins.
  const std::uint32_t tint = Colors::getGridSpaceBackHighlightFill(1);
  const std::array<int, 3> bar = {static_cast<int>(tint >> 16), static_cast<int>(tint >> 8 & 0xFF),
                                  static_cast<int>(tint & 0xFF)};
  const auto seam = screen(4 - 0.5 / GridProperties::tileDiameter(), 3.5);
  EXPECT_LE(distance(seam, bar), 60) << seam[0] << "," << seam[1] << "," << seam[2];
  EXPECT_GT(distance(screen(4 - 0.5 / GridProperties::tileDiameter(), 4.5), bar), 60) << "no bar on another seam";
}

}  // namespace
}  // namespace pelloria::test
