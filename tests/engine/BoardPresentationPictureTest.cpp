#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "BoardPlayWorld.h"
#include "TempFolder.h"
#include "constants/Colors.h"
#include "constants/FontTypes.h"
#include "core/ui/QorTextField.h"
#include "engine/effects/MamaMatchTile.h"
#include "engine/effects/SpeechBubble.h"
#include "engine/ui/GridSpaceBackHighlight.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"

namespace pelloria::test {
namespace {

constexpr std::uint32_t STAGE_COLOR = 0x000000;
constexpr std::array FACES = {FontTypes::PLAIN, FontTypes::WITH_SHADOW};

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The board on its surface with a bubble and a Mama caption, drawn by SDL's software renderer
// in the game's fonts and written to build/<preset>/board-presentation.png.
class BoardPresentationPictureTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    QorTextField::registerBitmapFonts(atlas, FACES, [](const std::string& path) {
      return readAll(std::filesystem::path(PELLORIA_BINARY_DIR) / path);
    });
  }
  void TearDown() override {
    BoardFixture::TearDown();
    QorTextField::unregisterBitmapFonts(FACES);
  }

  std::shared_ptr<platform::RenderContext> makeContext() override {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    backend_ = backend.get();
    return std::make_shared<platform::RenderContext>(std::move(backend));
  }

  void render() {
    if (!stage) {
      stage = platform::Stage::create(480, 762, context);
      stage->setColor(STAGE_COLOR);
      stage->addChild(backs);
      stage->addChild(board);
    }
    stage->renderFrame();
    pixels = backend_->readPixels(width, height);
  }

  // How many pixels inside the field's box change when it is hidden: its drawn text.
  int textPixels(platform::DisplayObject& field) {
    const auto box = field.getBounds(stage.get());
    render();
    const auto shown = pixels;
    field.setVisible(false);
    render();
    field.setVisible(true);
    int changed = 0;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(height, static_cast<int>(box.y + box.height)); ++y)
      for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(width, static_cast<int>(box.x + box.width)); ++x) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        changed += shown[i] != pixels[i] || shown[i + 1] != pixels[i + 1] || shown[i + 2] != pixels[i + 2];
      }
    return changed;
  }

  // A point of the grid in cells (fractions allowed), on screen.
  std::array<int, 3> screen(double col, double row) const {
    const double d = grid().tileDiameter();
    const int x = static_cast<int>(grid().gridX() + col * d);
    const int y = static_cast<int>(grid().gridY() + row * d);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  std::shared_ptr<platform::Stage> stage;
  platform::SdlRenderBackend* backend_ = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(BoardPresentationPictureTest, TheSurfaceOutlinesThePlayableCellsABarShowsOnASeamAndTheWordsAreDrawn) {
  ASSERT_NE(backend_, nullptr);
  build(plainLevel({"###ooo", "###ooo", "###ooo", "ooo1o1", "oooo1o", "ooo2oo"}));
  auto& highlight = *backs->gridSpaceBackHighlights()[3][3];
  highlight.show(tileAt(3, 3), false);  // as if a drag lined (3, 3) and (4, 3) up
  const auto bubble = SpeechBubble::create(services(), dataManager);
  bubble->initialize(tileAt(3, 5), "tooSmall");
  auto caption = MamaMatchTile::create(services(), false);
  caption->initialize(4, 1, 1, 3, false, false, 0, true, 0);
  board->tileLayer()->addChild(caption);
  advance(0.9);  // the bar has grown, the bubble popped in, the caption mostly grown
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
  const auto seam = screen(4 - 0.5 / grid().tileDiameter(), 3.5);
  EXPECT_LE(distance(seam, bar), 60) << seam[0] << "," << seam[1] << "," << seam[2];
  EXPECT_GT(distance(screen(4 - 0.5 / grid().tileDiameter(), 4.5), bar), 60) << "no bar on another seam";
  // The bubble's line and the caption are drawn in their fonts.
  EXPECT_GT(textPixels(*bubble->textField()), 400);
  EXPECT_GT(textPixels(*caption->captionField()), 400);
}

// boardplay --png: a drawn world paints the board after its drags, over the placemat.
TEST(BoardPlayPictureTest, ADrawnWorldPaintsTheBoardAfterItsDrags) {
  pelloria::testing::TempFolder folder;
  BoardPlayWorld world({.applicationDirectory = PELLORIA_BINARY_DIR, .level = 4, .seed = 3, .isDrawn = true});
  ASSERT_EQ(world.error(), "");
  BoardPlayDriver driver = world.driver();
  std::string error;
  driver.play(*BoardPlayDriver::parseDrag("0,2:R", error));
  const auto path = folder.path() / "board.png";
  ASSERT_TRUE(world.savePicture(path.string())) << world.error();
  EXPECT_GT(std::filesystem::file_size(path), 10'000u);
}

}  // namespace
}  // namespace pelloria::test
