#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/DivisibleTile.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"
#include "engine/objects/TileFace.h"
#include "engine/objects/Toxin.h"
#include "platform/display/AtfCodec.h"
#include "platform/display/Quad.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"

namespace pelloria {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int distance(const Rgb& other) const {
    return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
  }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

constexpr std::uint32_t STAGE_COLOR = 0x1B2540;
constexpr std::uint32_t CELL_COLOR = 0x2E3D63;
constexpr int COLS = 8;
constexpr int ROWS = 10;

// A hand-made board of every kind of object on an 8 x 10 grid (cell 51), drawn by SDL's software
// renderer, written to build/<preset>/board-objects.png and checked pixel by pixel.
class BoardObjectsPictureTest : public test::BoardObjectsFixture {
 protected:
  std::shared_ptr<platform::RenderContext> makeContext() override {
    auto backend = platform::SdlRenderBackend::createSoftware(480, 762);
    backend_ = backend.get();
    return std::make_shared<platform::RenderContext>(std::move(backend));
  }

  void SetUp() override {
    BoardObjectsFixture::SetUp();
    ASSERT_NE(backend_, nullptr);
    ownGrid->setGridSize(COLS, ROWS);
    d = grid().tileDiameter();
    stage = platform::Stage::create(480, 762, context);
    stage->setColor(STAGE_COLOR);
    for (const auto& layer : {backs, tileLayer, glassLayer}) {
      layer->setX(static_cast<float>(grid().gridX()));
      layer->setY(static_cast<float>(grid().gridY()));
      stage->addChild(layer);
    }
    for (int col = 0; col < COLS; ++col)
      for (int row = 0; row < ROWS; ++row) {
        auto back = platform::Quad::create(static_cast<float>(d - 2), static_cast<float>(d - 2), CELL_COLOR);
        back->setX(static_cast<float>(col * d + 1));
        back->setY(static_cast<float>(row * d + 1));
        backs->addChild(back);
      }
    std::ifstream atf(std::filesystem::path(PELLORIA_BINARY_DIR) / "assets/textures/1x/gameatlas.atf", std::ios::binary);
    ASSERT_TRUE(platform::AtfCodec::decode(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(atf), {}), atlasPixels));
    buildBoard();
  }

  std::shared_ptr<Tile> tile(int col, int row, int color, int size, bool isVertical = false, bool isMovable = true,
                             int toxins = 0) {
    auto made = Tile::create(services());
    made->initialize(col, row, color, size, isVertical, false, 1, isMovable, toxins);
    tileLayer->addChild(made);
    return made;
  }
  void wall(int col, int row, int size, bool isVertical, int strength) {
    auto made = DestructibleTile::create(services());
    made->initializeAsDestructibleTile(col, row, size, isVertical, strength);
    tileLayer->addChild(made);
  }
  void divisible(int col, int row, int size, bool isVertical) {
    auto made = DivisibleTile::create(services());
    made->initializeAsDivisibleTile(col, row, size, isVertical);
    tileLayer->addChild(made);
  }
  void glass(int col, int row, int strength) {
    auto made = GlassSpace::create(services());
    made->initialize(col, row, strength);
    glassLayer->addChild(made);
  }

  // Built as at a level start: everything stands in place at once.
  void buildBoard() {
    *ownPace = 0;
    for (int color = 0; color <= 3; ++color) tile(color, 0, color, 1);
    for (int color = 1; color <= 3; ++color) tile(3 + color, 0, color, 1, false, false);
    asleep.push_back(std::static_pointer_cast<Tile>(tileLayer->getChildAt(-1)));  // a locked face keeps its eyes open
    divisible(7, 0, 1, false);

    tile(0, 1, 1, 2);
    tile(2, 1, 2, 2, true);
    tile(3, 1, 3, 2, false, false);
    asleep.push_back(tile(5, 1, 3, 1));
    wall(7, 1, 2, true, 3);  // upright, with empty cells beside and below it
    tile(0, 2, 2, 1, false, true, 1);
    asleep.push_back(tile(1, 2, 1, 1));
    asleep.push_back(tile(3, 2, 2, 2));
    tile(5, 2, 3, 1, false, true, 2);

    tile(0, 3, 3, 4);
    tile(4, 3, 1, 3);
    tile(6, 3, 1, 2, true, false);
    tile(7, 4, 0, 1);

    tile(0, 5, 1, 4, true);
    asleep.push_back(tile(2, 5, 2, 3, false, true, 1));
    divisible(4, 5, 2, false);
    tile(6, 5, 3, 2, true);
    tile(7, 5, 2, 1);
    glass(7, 5, 2);
    tile(7, 6, 2, 1);  // the same tile without glass
    tile(4, 6, 1, 1);
    glass(4, 6, 1);
    tile(5, 6, 1, 1);
    divisible(2, 7, 3, false);
    tile(4, 7, 3, 3, false, false);
    tile(6, 7, 0, 2, true);
    glass(7, 7, 1);
    glass(7, 8, 2);

    for (int strength = 1; strength <= 6; ++strength) wall(strength - 1, 9, 1, false, strength);
    wall(6, 9, 2, false, 2);
    *ownPace = 1;

    advance(0.5);  // the faces open their eyes
    for (const auto& tile : asleep) tile->fallAsleepImmediately();
    for (int tick = 0; tick < 30; ++tick)
      for (const auto& child : tileLayer->children()) std::static_pointer_cast<Tile>(child)->update(0.03);
    stage->renderFrame();
    pixels = backend_->readPixels(width, height);
    ASSERT_EQ(width, 480);
  }

  // A point of the grid in cells (fractions allowed), on screen.
  Rgb screen(double col, double row) const {
    const int x = static_cast<int>(grid().gridX() + col * d);
    const int y = static_cast<int>(grid().gridY() + row * d);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // A point of an atlas picture, u and v from 0 to 1 across it.
  Rgb picture(const std::string& name, double u, double v) const {
    const auto region = std::static_pointer_cast<platform::SubTexture>(texture(name))->region();
    const size_t x = static_cast<size_t>(region.x + u * region.width);
    const size_t y = static_cast<size_t>(region.y + v * region.height);
    const size_t i = (y * atlasPixels.width + x) * 4;
    return {atlasPixels.rgba[i], atlasPixels.rgba[i + 1], atlasPixels.rgba[i + 2]};
  }
  static Rgb rgb(std::uint32_t color) {
    return {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color & 0xFF)};
  }

  platform::SdlRenderBackend* backend_ = nullptr;
  double d = 0;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<platform::Sprite> backs = platform::Sprite::create();
  std::shared_ptr<platform::Sprite> tileLayer = platform::Sprite::create();
  std::shared_ptr<platform::Sprite> glassLayer = platform::Sprite::create();
  std::vector<std::shared_ptr<Tile>> asleep;
  platform::AtfCodec::Image atlasPixels;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(BoardObjectsPictureTest, EveryKindOfObjectIsDrawnWhereItBelongs) {
  ASSERT_TRUE(backend_->saveScreenshot(std::string(PELLORIA_BINARY_DIR) + "/board-objects.png"));

  // A body's fill in the lower left of a single green tile, away from its face.
  const Rgb body = screen(5.25, 6.8);
  EXPECT_LE(body.distance(picture("tile1_1", 0.25, 0.8)), 24) << body;

  // The left eye of an awake face shows the open eye, unlike the body around it.
  const double eyeX = 0.5 - 0.2 * (d - 1.5) / d;
  const double eyeY = 0.5 - 0.03 * (d - 1.5) / d;
  const Rgb eye = screen(1 + eyeX, eyeY);
  EXPECT_LE(eye.distance(picture("eye_open", 0.5, 0.5)), 40) << eye;
  EXPECT_GT(eye.distance(picture("tile1_1", eyeX, eyeY)), 40) << eye;
  EXPECT_GT(screen(1 + eyeX, 2 + eyeY).distance(eye), 40) << "an asleep face shows other eyes";

  // Glass over a tile changes it; glass on an empty cell shows over the cell's back.
  EXPECT_GT(screen(7.25, 5.8).distance(screen(7.25, 6.8)), 24);
  EXPECT_GT(screen(7.5, 7.5).distance(rgb(CELL_COLOR)), 24);

  // The upright wall covers exactly its two cells: inside both, nothing beside or below.
  const Rgb inside[] = {screen(7.1, 1.1), screen(7.9, 1.5), screen(7.5, 2.9)};
  for (const Rgb& pixel : inside) EXPECT_GT(pixel.distance(rgb(CELL_COLOR)), 24) << pixel;
  EXPECT_EQ(screen(6.9, 1.5).distance(rgb(CELL_COLOR)), 0) << "left of it";
  EXPECT_EQ(screen(6.9, 2.5).distance(rgb(CELL_COLOR)), 0);
  EXPECT_EQ(screen(7.5, 3.1).distance(rgb(CELL_COLOR)), 0) << "below it";
  EXPECT_EQ(screen(8.05, 1.5).distance(rgb(STAGE_COLOR)), 0) << "right of it, outside the grid";
}

}  // namespace
}  // namespace pelloria
