#include "HudFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/ui/MergeChart.h"
#include "platform/display/Image.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Stage.h"

namespace pelloria::test {
namespace {

constexpr std::uint32_t STAGE_COLOR = 0x000000;
using Pixel = std::array<int, 3>;

// The HUD over a level with two goals and three moves left, drawn by SDL's software renderer and
// written to build/<preset>/hud.png.
class HudPictureTest : public HudFixture {
 protected:
  std::shared_ptr<platform::RenderContext> makeContext() override {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    backend_ = backend.get();
    return std::make_shared<platform::RenderContext>(std::move(backend));
  }

  void render() {
    auto stage = platform::Stage::create(480, 762, context);
    stage->setColor(STAGE_COLOR);
    for (const std::shared_ptr<platform::DisplayObject>& layer :
         {std::static_pointer_cast<platform::DisplayObject>(hudLayer), std::static_pointer_cast<platform::DisplayObject>(backs),
          std::static_pointer_cast<platform::DisplayObject>(board), std::static_pointer_cast<platform::DisplayObject>(ui)})
      stage->addChild(layer);
    stage->renderFrame();
    pixels = backend_->readPixels(width, height);
  }

  Pixel at(double x, double y) const {
    const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // How many pixels of the box are within `tolerance` of the colour on every channel.
  int count(double left, double top, double right, double bottom, Pixel colour, int tolerance) const {
    int n = 0;
    for (int y = static_cast<int>(top); y < bottom; ++y)
      for (int x = static_cast<int>(left); x < right; ++x) {
        const Pixel p = at(x, y);
        bool near = true;
        for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - colour[c]) <= tolerance;
        n += near;
      }
    return n;
  }

  platform::SdlRenderBackend* backend_ = nullptr;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(HudPictureTest, TheHudFramesTheBoard) {
  ASSERT_NE(backend_, nullptr);
  play(plainLevel({"1o2ooo", "oo3ooo"}, "<GoalCriteria><doClearGlass/><_nMamaMatches>3</_nMamaMatches></GoalCriteria>" +
                                            glass({"ssoooo"})),
       4);
  dataManager->setNumMovesMade(17);  // three left: the counter turns gold
  advance(2);                         // the wobble and the placards' bounce settle
  render();
  ASSERT_TRUE(backend_->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/hud.png"));

  const double gx = grid().gridX();
  const double gy = grid().gridY();
  // The moves placemat stands above the grid's left corner, the goal placards above its right.
  EXPECT_NE(at(gx + 20, gy - 60), (Pixel{0, 0, 0})) << "moves placemat";
  EXPECT_NE(at(gx + grid().gridWidth() - 40, gy - 60), (Pixel{0, 0, 0})) << "goal placard";
  EXPECT_EQ(at(240, gy - 60), (Pixel{0, 0, 0})) << "nothing between the two";
  // The gold counter: its glyphs carry the tint in the box above the placemat's bottom.
  EXPECT_GT(count(gx + 20, gy - 80, gx + 112, gy - 23, {0xFF, 0xDD, 0x57}, 60), 40);
  // The level label is white text at the top, centred.
  EXPECT_GT(count(180, 7, 300, 40, {0xFF, 0xFF, 0xFF}, 40), 20);
  // The undo and pause buttons fill the bottom-right corner; the merge chart button is there on level 4.
  EXPECT_NE(at(440, 735), (Pixel{0, 0, 0})) << "pause";
  EXPECT_NE(at(370, 735), (Pixel{0, 0, 0})) << "undo";
  EXPECT_NE(at(36, 732), (Pixel{0, 0, 0})) << "merge chart";
  EXPECT_NE(at(2, 732), (Pixel{0, 0, 0})) << "the chart button reaches the left edge";
  EXPECT_LE(ui->mergeChart()->chartLayer()->getBounds(nullptr).x, 0.5) << "and stays on screen";
  EXPECT_GE(ui->mergeChart()->chartLayer()->getBounds(nullptr).x, -0.5);
}

// Written to build/<preset>/hud-93.png (two goals) and hud-80.png (three, in hat mode).
TEST_F(HudPictureTest, EveryPlacardOfAShippedLevelShowsItsCaptionAndValue) {
  for (const auto& [level, isHardMode] : {std::pair{93, false}, std::pair{80, true}}) {
    build(shippedLevel(level), level);
    startWithHud(level, false, isHardMode);
    advance(2);
    render();
    ASSERT_TRUE(backend_->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/hud-" + std::to_string(level) + ".png"));
    const auto placards = ui->goalCriterionTexts();
    ASSERT_GE(placards.size(), 2u);
    for (const auto& placard : placards) {
      const auto back = placard->back()->getBounds(nullptr);
      const double middle = back.y + back.height / 2;
      // White glyphs in the upper half (the caption) and in the lower half (the value).
      EXPECT_GT(count(back.x, back.y, back.right(), middle, {0xFF, 0xFF, 0xFF}, 40), 10)
          << "level " << level << ": " << placard->nameLabel()->text();
      EXPECT_GT(count(back.x, middle, back.right(), back.bottom(), {0xFF, 0xFF, 0xFF}, 40), 10)
          << "level " << level << ": " << placard->valueLabel()->text();
    }
  }
}

}  // namespace
}  // namespace pelloria::test
