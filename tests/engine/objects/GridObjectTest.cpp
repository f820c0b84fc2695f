/*
 * Checks that destroying a grid object takes it off its parent and frees its body, using a glass
 * pane as the object. One case has no body at all, the other a body with a tween still pending.
 */
#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/objects/GlassSpace.h"
#include "platform/display/Sprite.h"

namespace pelloria {
namespace {

using GridObjectTest = test::BoardObjectsFixture;

TEST_F(GridObjectTest, AGridObjectWithoutABodyIsOnlyDetachedAndFreed) {
  auto layer = platform::Sprite::create();
  auto glass = GlassSpace::create(services());
  glass->initialize(0, 0, 0);  // nothing to draw
  ASSERT_EQ(glass->body(), nullptr);
  layer->addChild(glass);
  glass->destroy();
  EXPECT_EQ(layer->numChildren(), 0);
  EXPECT_TRUE(glass->isDisposed());
}

TEST_F(GridObjectTest, DestroyStopsTheBodysTweensAndFreesIt) {
  auto layer = platform::Sprite::create();
  auto glass = GlassSpace::create(services());
  glass->initialize(2, 3, 1);
  layer->addChild(glass);
  EXPECT_EQ(glass->x(), 2 * D);
  EXPECT_EQ(glass->y(), 3 * D);
  // A weak pointer, so that the test itself does not keep the body alive past destroy().
  std::weak_ptr<platform::Sprite> body = glass->body();
  tweens.to(glass->body(), 1, {.properties = {{"alpha", 0}}});
  glass->destroy();
  EXPECT_TRUE(body.expired());
  EXPECT_EQ(layer->numChildren(), 0);
  // Plays out the tween's full second after the body is gone.
  advance(1);
}

}  // namespace
}  // namespace pelloria
