/*
 * Checks the bookkeeping of a single cell: which tile and glass it refers to, and the generation
 * waiting for its next tile. The cell only refers to its objects, so destroying it leaves them on
 * their layer. The last two cases destroy a glass pane directly, once without a body and once with
 * a tween pending.
 */
#include "engine/objects/GridSpace.h"

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"
#include "platform/display/Sprite.h"

namespace pelloria {
namespace {

using GridSpaceTest = test::BoardObjectsFixture;

TEST_F(GridSpaceTest, ATileTakesTheWaitingGenerationAndEmptyingTheCellKeepsIt) {
  GridSpace space;
  EXPECT_TRUE(space.isPlayableSpace());
  EXPECT_EQ(space.generationToMakeNextTile(), -1);
  space.setGenerationToMakeNextTile(6);
  // Emptying the cell must not use up the waiting 6; only a real tile resets it to -1.
  space.setMyTile(nullptr);
  EXPECT_EQ(space.generationToMakeNextTile(), 6);
  // The tile is never initialized: being non-null is enough to take the generation.
  space.setMyTile(Tile::create(services()));
  EXPECT_EQ(space.generationToMakeNextTile(), -1);
}

TEST_F(GridSpaceTest, DestroyDropsTheReferencesAndLeavesTheObjectsOnScreen) {
  auto layer = platform::Sprite::create();
  auto tile = Tile::create(services());
  tile->initialize(1, 1, 1, 1, false, false, 1, true, 0);
  auto glass = GlassSpace::create(services());
  glass->initialize(1, 1, 2);
  layer->addChild(tile);
  layer->addChild(glass);
  GridSpace space;
  space.setMyTile(tile);
  space.setMyGlassSpace(glass);
  space.destroy();
  EXPECT_EQ(space.myTile(), nullptr);
  EXPECT_EQ(space.myGlassSpace(), nullptr);
  // The layer still holds both objects, and the glass keeps its strength of 2.
  EXPECT_EQ(tile->parent(), layer.get());
  EXPECT_EQ(glass->parent(), layer.get());
  EXPECT_FALSE(tile->isDisposed());
  EXPECT_EQ(glass->numGlassLeft(), 2);
}

TEST_F(GridSpaceTest, AGridObjectWithoutABodyIsOnlyDetachedAndFreed) {
  auto layer = platform::Sprite::create();
  auto glass = GlassSpace::create(services());
  glass->initialize(0, 0, 0);  // nothing to draw
  ASSERT_EQ(glass->body(), nullptr);
  layer->addChild(glass);
  glass->destroy();
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_TRUE(glass->isDisposed());
}

TEST_F(GridSpaceTest, DestroyStopsTheBodysTweensAndFreesIt) {
  auto layer = platform::Sprite::create();
  auto glass = GlassSpace::create(services());
  glass->initialize(2, 3, 1);
  layer->addChild(glass);
  EXPECT_EQ(glass->x(), 2 * D);
  EXPECT_EQ(glass->y(), 3 * D);
  std::weak_ptr<platform::Sprite> body = glass->body();
  // Started before destroy(), which has to let go of the body even with this second of animation
  // outstanding.
  tweens.to(glass->body(), 1, {.properties = {{"alpha", 0}}});
  glass->destroy();
  EXPECT_TRUE(body.expired());
  EXPECT_EQ(layer->numChildren(), 0);
  advance(1);
}

}  // namespace
}  // namespace pelloria
