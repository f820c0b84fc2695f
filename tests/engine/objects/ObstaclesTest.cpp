/*
 * Covers what stands in a tile's way or rides on it: walls, glass panes, toxins and divisible
 * tiles. The helpers build an object at a cell and put it on a shared layer, so bounds can be
 * measured in grid pixels. Pictures are compared as textures, looked up by names that carry the
 * strength or the size. The toxin case scripts the random draws, which makes each orbit an exact
 * formula.
 */
#include <cmath>
#include <numbers>

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/DivisibleTile.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/TileFace.h"
#include "engine/objects/Toxin.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace pelloria {
namespace {

class ObstaclesTest : public test::BoardObjectsFixture {
 protected:
  std::shared_ptr<DestructibleTile> wall(int col, int row, int size, bool isVertical, int strength) {
    auto made = DestructibleTile::create(services());
    made->initializeAsDestructibleTile(col, row, size, isVertical, strength);
    layer->addChild(made);
    return made;
  }
  std::shared_ptr<GlassSpace> glass(int col, int row, int strength) {
    auto made = GlassSpace::create(services());
    made->initialize(col, row, strength);
    layer->addChild(made);
    return made;
  }
  // The one picture an object's body shows, or null.
  static std::shared_ptr<platform::Texture> shown(const GridObject& object) {
    // Anything but exactly one child counts as no picture, so a body drawn twice without clearing
    // the old image fails the comparison too.
    if (!object.body() || object.body()->numChildren() != 1) return nullptr;
    return std::dynamic_pointer_cast<platform::Image>(object.body()->getChildAt(0))->texture();
  }

  std::shared_ptr<platform::Sprite> layer = platform::Sprite::create();
};

TEST_F(ObstaclesTest, AWallShowsItsStrengthAndKeepsItsLastPictureAtZero) {
  for (int strength = 1; strength <= 6; ++strength)
    EXPECT_EQ(shown(*wall(0, 0, 1, false, strength)), texture("destructibleTile" + std::to_string(strength)));
  // Strength goes 3, 2, 1, 0 over three hits. There is no picture for 0, so the one for strength 1
  // stays up.
  auto hit = wall(0, 0, 1, false, 3);
  EXPECT_EQ(hit->takeOneDamage(), 2);
  EXPECT_EQ(shown(*hit), texture("destructibleTile2"));
  EXPECT_EQ(hit->takeOneDamage(), 1);
  EXPECT_EQ(hit->takeOneDamage(), 0);
  EXPECT_EQ(hit->numDestructibleWallLeft(), 0);
  EXPECT_EQ(shown(*hit), texture("destructibleTile1"));
  // Outside 1 to 6 the wall still gets a body, but an empty one.
  for (const int strength : {0, 7, -1}) EXPECT_EQ(wall(0, 0, 1, false, strength)->body()->numChildren(), 0);
}

// With a cell of 68, the upright wall of size 2 at column 3, row 1 starts at 3 * 68 = 204 and 68,
// and is 68 wide and 136 high. An upright wall must grow downward from its own cell, without
// shifting sideways.
TEST_F(ObstaclesTest, AWallCoversExactlyItsCellsUprightOrFlat) {
  struct Case {
    int col, row, size;
    bool isVertical;
    float x, y, width, height;
  } cases[] = {{1, 2, 1, false, 68, 136, 68, 68},
               {1, 2, 2, false, 68, 136, 136, 68},
               {3, 1, 2, true, 204, 68, 68, 136}};
  for (const Case& c : cases) {
    const auto bounds = wall(c.col, c.row, c.size, c.isVertical, 4)->getBounds(layer.get());
    EXPECT_NEAR(bounds.x, c.x, 0.01) << c.isVertical;
    EXPECT_NEAR(bounds.y, c.y, 0.01) << c.isVertical;
    EXPECT_NEAR(bounds.width, c.width, 0.01) << c.isVertical;
    EXPECT_NEAR(bounds.height, c.height, 0.01) << c.isVertical;
  }
}

TEST_F(ObstaclesTest, AWallIsALockedSandTileWithoutFaceThatNeverSleepsOrDances) {
  auto made = wall(2, 2, 2, true, 5);
  EXPECT_STREQ(made->getType(), Tile::DESTRUCTIBLE);
  EXPECT_EQ(made->myColor(), 0);
  EXPECT_EQ(made->generation(), 0);
  EXPECT_FALSE(made->isMovable());
  EXPECT_EQ(made->numToxins(), 0);
  EXPECT_EQ(made->colBeforeMove(), 2);
  EXPECT_EQ(made->face(), nullptr);
  EXPECT_EQ(made->breathingLayer(), nullptr);
  EXPECT_EQ(made->relativeSpacesOccupied().size(), 2u);
  // With neither face nor breathing layer, these calls have to get by with both pointers null.
  made->fallAsleep();
  made->fallAsleepImmediately();
  made->update(0.03);
  EXPECT_TRUE(made->visible());
}

TEST_F(ObstaclesTest, GlassLiesCentredOnItsCellAndBreaksToNothing) {
  auto pane = glass(2, 3, 2);
  EXPECT_EQ(shown(*pane), texture("glassSpace2"));
  const auto bounds = pane->getBounds(layer.get());
  // The pane is slightly smaller than its cell, 0.97 * 68 = 65.96, so the margin has to be split
  // evenly for the centre to stay at 170, 238.
  EXPECT_NEAR(bounds.width, 0.97 * D, 0.01);
  EXPECT_NEAR(bounds.height, 0.97 * D, 0.01);
  EXPECT_NEAR(bounds.x + bounds.width / 2, 2.5 * D, 0.01);
  EXPECT_NEAR(bounds.y + bounds.height / 2, 3.5 * D, 0.01);
  EXPECT_EQ(pane->takeOneDamage(), 1);
  EXPECT_EQ(shown(*pane), texture("glassSpace1"));
  EXPECT_EQ(pane->takeOneDamage(), 0);
  // Unlike a wall, which keeps its last picture, a pane at zero loses its whole body, and
  // destroy() below must cope with that.
  EXPECT_EQ(pane->body(), nullptr) << "drawn empty";
  EXPECT_EQ(pane->numChildren(), 0);
  // A strength of 3 has no pane either, so nothing is added.
  EXPECT_EQ(glass(0, 0, 3)->numChildren(), 0);
  pane->destroy();
  EXPECT_TRUE(pane->isDisposed());
}

TEST_F(ObstaclesTest, ToxinsOrbitIndependentlyWithUprightFaces) {
  // The order of the draws matters. The first toxin gets 0.1, 0.2, 0.3: speed (0.8 + 0.04) * 0.007
  // = 0.00588 and starting phase 2. The second gets 0.9, 0.4, 0.6: speed 0.00812 and phase 4.
  random = test::ScriptedRandom{0.5, 0.1, 0.2, 0.3, 0.9, 0.4, 0.6};  // face, then per toxin speed, phase, turn
  *ownPace = 0;
  auto tile = Tile::create(services());
  tile->initialize(0, 0, 1, 1, false, false, 1, true, 2);
  ASSERT_EQ(tile->toxins().size(), 2u);
  const auto& first = *tile->toxins()[0];
  const auto& second = *tile->toxins()[1];
  EXPECT_GT(tile->getChildIndex(&first), tile->getChildIndex(tile->breathingLayer().get())) << "in front of the body";
  EXPECT_DOUBLE_EQ(first.movementSpeed(), (0.8 + 0.1 * 0.4) * 0.007);
  EXPECT_DOUBLE_EQ(second.movementSpeed(), (0.8 + 0.9 * 0.4) * 0.007);
  EXPECT_DOUBLE_EQ(first.movementCounter(), 2 + first.movementSpeed()) << "one step on building";
  EXPECT_DOUBLE_EQ(second.movementCounter(), 4 + second.movementSpeed());

  const double toxin = 0.28 * D;
  // With a cell of 68 the toxin is 19.04 wide and the reach is (68 - 16 - 9.52) * 0.33, about 14
  // pixels either side of the cell's centre.
  const double reach = (D - 16 - toxin / 2) * 0.33;
  for (int tick = 0; tick < 40; ++tick) tile->update(0.03);
  for (const Toxin* each : {&first, &second}) {
    const double phase = each->movementCounter();
    EXPECT_NEAR(each->body()->x(), D / 2 + std::sin(phase) * reach, 1e-3);
    // The added 1 shifts the vertical swing against the horizontal one, so the path is an oval
    // rather than a circle.
    EXPECT_NEAR(each->body()->y(), D / 2 + std::cos(phase + 1) * reach, 1e-3);
    EXPECT_NEAR(each->faceImage()->rotation() + each->body()->rotation(), 0, 1e-5) << "the face stays upright";
    EXPECT_NEAR(each->faceImage()->scaleX() * each->faceImage()->texture()->width(), toxin, 1e-3);
  }
  EXPECT_NE(first.body()->x(), second.body()->x());
  // 40 updates plus the one step on building make 41, each turning the body by twice the speed: 82
  // * 0.00588, about 0.48 radians.
  EXPECT_NEAR(first.body()->rotation(), 41 * 2 * first.movementSpeed(), 1e-4);
}

TEST_F(ObstaclesTest, ADivisibleTileIsAMovableFacelessSandTileThatNeverGrowsIn) {
  auto made = DivisibleTile::create(services());
  made->initializeAsDivisibleTile(1, 0, 2, true);
  EXPECT_STREQ(made->getType(), Tile::DIVISIBLE);
  EXPECT_EQ(made->myColor(), 0);
  EXPECT_TRUE(made->isMovable());
  EXPECT_EQ(made->generation(), 1);
  EXPECT_EQ(made->face(), nullptr);
  // Visible straight after building, with no time advanced.
  EXPECT_TRUE(made->visible());
  EXPECT_EQ(made->bodyImage()->texture(), texture("tile0_2v"));
}

}  // namespace
}  // namespace pelloria
