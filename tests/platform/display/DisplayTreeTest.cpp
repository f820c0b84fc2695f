/*
 * Checks the display tree from its structure up to the draw calls it causes: parent links,
 * disposal, stage events, bounds, hit tests, batching, flattened groups and frame clips. Most
 * tests build a small tree, under a Stage where one is needed, change it and read the result back.
 * In the rendering tests the stage and the atlas share one null context, whose NullRenderBackend
 * counts what renderFrame submits. Those counts stand for one frame, so they are read after the
 * renderFrame they belong to and before the next.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "CaseName.h"
#include "DisplayFixture.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/FrameImage.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/PlatformLog.h"

namespace pelloria::platform {
namespace {

TEST(DisplayObjectContainer, ChildOrderAndMisuse) {
  auto parent = Sprite::create();
  auto a = Quad::create(1, 1), b = Quad::create(1, 1), c = Quad::create(1, 1);
  a->setName("a");
  parent->addChild(a);
  parent->addChild(b);
  // Inserting at 0 shifts the others up and gives c, a, b; index -1 names the last child, b.
  parent->addChildAt(c, 0);
  EXPECT_EQ(parent->getChildAt(0), c);
  EXPECT_EQ(parent->getChildAt(-1), b);
  EXPECT_EQ(parent->getChildByName("a"), a);
  // The swap gives c, b, a, so a is found at 2. Moving it to 0 then gives a, c, b.
  EXPECT_TRUE(parent->swapChildren(a, b));
  EXPECT_EQ(parent->getChildIndex(a.get()), 2);
  EXPECT_TRUE(parent->setChildIndex(a, 0));
  EXPECT_EQ(parent->getChildAt(0), a);

  EXPECT_EQ(parent->addChildAt(Quad::create(1, 1), 9), nullptr) << "index out of range is refused";
  EXPECT_EQ(parent->getChildAt(7), nullptr);
  EXPECT_FALSE(parent->swapChildrenAt(0, 5));
  // A container inside its own subtree would form a cycle, and a walk up or down the tree would
  // not end.
  EXPECT_EQ(parent->addChild(parent), nullptr);
  auto inner = Sprite::create();
  parent->addChild(inner);
  EXPECT_EQ(inner->addChild(parent), nullptr) << "an ancestor cannot become a child";

  auto other = Sprite::create();
  other->addChild(a);  // moving keeps one parent
  EXPECT_EQ(a->parent(), other.get());
  EXPECT_FALSE(parent->contains(a.get()));
  // c, b and inner remain. A refused quad that had slipped in, or a still listed here, would make
  // it 4.
  EXPECT_EQ(parent->numChildren(), 3);

  parent->removeChildren();
  EXPECT_EQ(parent->numChildren(), 0);
  EXPECT_EQ(b->parent(), nullptr);
}

// parent() gives a plain pointer, which cannot tell that its object is gone, so a dying parent has
// to clear the link in its children.
TEST(DisplayObjectContainer, ChildOutlivesItsParentWithoutADanglingLink) {
  auto child = Quad::create(1, 1);
  {
    auto parent = Sprite::create();
    parent->addChild(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}

// A child that leaves its parent when disposed, as a panel that closes itself does.
class SelfDetaching : public Sprite {
 public:
  // Hides Sprite::create, which would yield a plain Sprite without the dispose below.
  static std::shared_ptr<SelfDetaching> create() { return std::shared_ptr<SelfDetaching>(new SelfDetaching()); }
  // Leaves while the parent is still busy disposing its children, so the parent's list changes in
  // the middle of that work.
  void dispose() override {
    removeFromParent();
    Sprite::dispose();
  }
};

TEST(DisplayObjectContainer, DisposeReachesEveryChildWhenChildrenDetachThemselves) {
  auto parent = Sprite::create();
  std::vector<std::weak_ptr<DisplayObject>> children;
  // The initializer list shares ownership of the children until the loop ends. After that the
  // parent is their only owner, and the weak pointers can show which ones were freed.
  for (std::shared_ptr<DisplayObject> child : {std::shared_ptr<DisplayObject>(SelfDetaching::create()),
                                               std::shared_ptr<DisplayObject>(Quad::create(1, 1)),
                                               std::shared_ptr<DisplayObject>(SelfDetaching::create())}) {
    parent->addChild(child);
    children.push_back(child);
  }
  // An index loop over the live list would fail here: once child 0 has left, the quad slides to 0,
  // index 1 is already the third child, and the quad is skipped.
  parent->dispose();  // the detaching children are freed once it is over, not inside their dispose
  // The quad is the one left: disposing a parent does not by itself take the children out of its
  // list.
  EXPECT_EQ(parent->numChildren(), 1);
  // expired() comes first because lock() gives null for a freed child.
  for (const auto& watch : children) EXPECT_TRUE(watch.expired() || watch.lock()->isDisposed());
  EXPECT_TRUE(children[0].expired());
  EXPECT_TRUE(children[2].expired());
}

TEST(DisplayCensus, ADisposedSubtreeIsGoneOnceNothingHoldsIt) {
  if (!DisplayCensus::ENABLED) GTEST_SKIP() << "counted in debug builds only";
  // The counts cover the whole process, so the test compares differences and is not upset by
  // objects that were alive before it.
  const int objectsBefore = DisplayCensus::count<DisplayObject>();
  const int quadsBefore = DisplayCensus::count<Quad>();
  const int spritesByNameBefore = DisplayCensus::byClass()["pelloria::platform::Sprite"];

  auto stage = Stage::create(100, 100);
  auto screen = Sprite::create(), panel = Sprite::create();
  stage->addChild(screen);
  screen->addChild(panel);
  for (int i = 0; i < 3; ++i) panel->addChild(Quad::create(1, 1));
  std::shared_ptr<DisplayObject> stillHeld = panel->getChildAt(0);  // say, by a callback
  EXPECT_EQ(DisplayCensus::count<Quad>() - quadsBefore, 3);
  EXPECT_EQ(DisplayCensus::byClass()["pelloria::platform::Sprite"] - spritesByNameBefore, 2);

  // The argument true also disposes the subtree. With screen and panel reset as well, two of the
  // three quads have no owner left, and the third lives on through stillHeld.
  screen->removeFromParent(true);
  screen.reset();
  panel.reset();
  EXPECT_EQ(DisplayCensus::count<Quad>() - quadsBefore, 1) << "only what something still holds";
  stillHeld.reset();
  EXPECT_EQ(DisplayCensus::count<Quad>(), quadsBefore);
  // Counting by DisplayObject takes in derived classes, while the count by class name above left
  // the stage out of the sprites.
  EXPECT_EQ(DisplayCensus::count<DisplayObject>() - objectsBefore, 1) << "the stage";
}

TEST(DisplayObjectContainer, StageEventsReachTheWholeSubtree) {
  auto stage = Stage::create(100, 100);
  auto group = Sprite::create();
  auto leaf = Quad::create(1, 1);
  group->addChild(leaf);
  int added = 0, removed = 0;
  auto onAdded = makeListener([&](Event&) { ++added; });
  auto onRemoved = makeListener([&](Event&) { ++removed; });
  leaf->addEventListener(Event::ADDED_TO_STAGE, onAdded);
  leaf->addEventListener(Event::REMOVED_FROM_STAGE, onRemoved);
  // The leaf's own parent does not change here. It hears the events because the group above it
  // enters and leaves the stage.
  stage->addChild(group);
  group->removeFromParent();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 1);
}

TEST(DisplayObject, BoundsSizeAndSpaceConversion) {
  auto stage = Stage::create(200, 200);
  auto parent = Sprite::create();
  parent->setX(10);
  parent->setScale(2);
  stage->addChild(parent);
  auto quad = Quad::create(20, 10);
  quad->setPivotX(10);
  quad->setX(30);
  parent->addChild(quad);

  // The pivot at 10 sits on x 30, so the left edge is at 30 - 10 = 20. The parent's scale 2 and x
  // 10 make that 20 * 2 + 10 = 50, and double the size to 40 x 20.
  EXPECT_EQ(quad->getBounds(parent.get()), (Rectangle{20, 0, 20, 10}));
  EXPECT_EQ(quad->getBounds(nullptr), (Rectangle{50, 0, 40, 20}));
  const Point global = quad->localToGlobal({0, 0});
  EXPECT_FLOAT_EQ(global.x, 50);
  const Point back = quad->globalToLocal(global);
  EXPECT_NEAR(back.x, 0, 1e-4);

  // Setting a width sets the scale: 60 over the unscaled 20 gives 3. Below, 30 over 20 gives 1.5,
  // with the minus sign kept.
  quad->setWidth(60);  // in the parent's space
  EXPECT_FLOAT_EQ(quad->scaleX(), 3);
  EXPECT_FLOAT_EQ(quad->width(), 60);
  quad->setScaleX(-3);  // mirrored keeps its size
  EXPECT_FLOAT_EQ(quad->width(), 60);
  quad->setWidth(30);
  EXPECT_FLOAT_EQ(quad->scaleX(), -1.5f) << "a new width keeps the mirror";
  // After a quarter turn the quad's height of 10 lies along the parent's x axis. The scale of -1.5
  // acts on the other side and does not show in the width.
  quad->setRotation(std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(quad->width(), 10, 1e-4) << "width is measured in the parent's space";

  float value = 0;
  EXPECT_TRUE(quad->setTweenProperty("alpha", 0.25f));
  EXPECT_TRUE(quad->getTweenProperty("alpha", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(quad->setTweenProperty("volume", 1));
  // The turn is taken off first, or the height in the parent's space would be measured along the
  // quad's own x axis.
  quad->setRotation(0);
  EXPECT_TRUE(quad->setTweenProperty("height", 40));
  EXPECT_NEAR(quad->height(), 40, 1e-3);
}

// One row of the hit rules. The flags belong to the quad, except parentTouchable; expectHit tells
// whether the quad itself is the answer.
struct HitCase {
  const char* rule;
  bool visible;
  bool touchable;
  bool parentTouchable;
  bool expectHit;
};

class HitTesting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTesting, HonoursVisibleAndTouchable) {
  const HitCase& c = GetParam();
  auto stage = Stage::create(100, 100);
  auto parent = Sprite::create();
  parent->setTouchable(c.parentTouchable);
  stage->addChild(parent);
  auto quad = Quad::create(10, 10);
  quad->setVisible(c.visible);
  quad->setTouchable(c.touchable);
  parent->addChild(quad);
  // The point lies inside the 10 x 10 quad, so the flags alone decide who answers.
  auto hit = stage->hitTest({5, 5}, true);
  EXPECT_EQ(hit == quad, c.expectHit) << c.rule;
  EXPECT_TRUE(hit) << "the stage itself answers where no child does";
}

// Each refusing row turns off one flag of the plain row, so a failure points to a single rule.
INSTANTIATE_TEST_SUITE_P(Rules, HitTesting,
                         ::testing::Values(HitCase{"plain", true, true, true, true},
                                           HitCase{"hidden", false, true, true, false},
                                           HitCase{"untouchable", true, false, true, false},
                                           HitCase{"untouchable parent", true, true, false, false}),
                         pelloria::test::CaseName{});

TEST(DisplayObject, HitTestFollowsTransformsAndOrder) {
  auto stage = Stage::create(200, 200);
  auto back = Quad::create(100, 100);
  auto front = Quad::create(20, 20);
  front->setPivotX(10);
  front->setPivotY(10);
  front->setX(50);
  front->setY(50);
  front->setRotation(std::numbers::pi_v<float> / 4);
  stage->addChild(back);
  stage->addChild(front);
  // The turned square reaches 10 * 1.414, about 14.1, from its centre along the axes, so 13 below
  // the centre is inside. The point (60, 60) is in the corner of the unturned square, which the
  // turn has moved away.
  EXPECT_EQ(stage->hitTest({50, 63}, true), front) << "inside the turned square's corner";
  EXPECT_EQ(stage->hitTest({60, 60}, true), back) << "outside the turned square";
  EXPECT_EQ(stage->hitTest({150, 150}, true), stage);
  EXPECT_EQ(stage->hitTest({250, 10}, true), nullptr);
  front->setScale(0);
  EXPECT_EQ(stage->hitTest({50, 50}, true), back) << "scale 0 hides without dividing by zero";
  auto flat = Quad::create(100, 100);  // at the origin, where a collapsed transform maps every point
  flat->setScaleY(0);
  stage->addChild(flat);
  // The flat quad was added last and lies in front, so a wrong hit on it would hide the one
  // behind.
  EXPECT_EQ(stage->hitTest({50, 50}, true), back) << "a collapsed object covers no area";
}

TEST(Painter, ThousandAtlasImagesAreOneDrawCall) {
  auto context = test::makeNullContext();
  auto stage = Stage::create(480, 762, context);
  auto atlas = test::makeAtlas(context);
  const char* names[] = {"quads", "turned", "trimmed"};
  for (int i = 0; i < 1000; ++i) {
    // The three regions lie on one texture page, so changing the region, turn or alpha gives no
    // reason to start a new batch.
    auto image = Image::create(atlas->getTexture(names[i % 3]));
    // Far enough from the edges that no turn takes one wholly off the stage.
    image->setX(24 + static_cast<float>(i % 40) * 11);
    // The whole-number division i / 40 gives rows 0 to 24, so y ends at 24 + 24 * 29 = 720 and x
    // at 24 + 39 * 11 = 453.
    image->setY(24 + static_cast<float>(i / 40) * 29);
    image->setRotation(static_cast<float>(i) * 0.01f);
    image->setAlpha(i % 2 ? 0.5f : 1);
    stage->addChild(image);
  }
  stage->renderFrame();
  // The cast holds because makeNullContext builds its context around a NullRenderBackend.
  auto& backend = static_cast<NullRenderBackend&>(context->backend());
  EXPECT_EQ(backend.drawCalls(), 1);
  EXPECT_EQ(backend.quads(), 1000);

  // Image 500 now needs a batch of its own between 0 to 499 and 501 to 999. The two culled images
  // are in the last run and do not split it.
  stage->getChildAt(500)->setBlendMode(BlendMode::Add);
  stage->getChildAt(700)->setVisible(false);
  stage->getChildAt(800)->setAlpha(0);
  stage->setDrawsEveryFrame(true);  // the whole picture, not only around the changes
  stage->renderFrame();
  EXPECT_EQ(backend.drawCalls(), 3) << "a blend change splits the batch once before and after";
  EXPECT_EQ(backend.quads(), 998) << "invisible and transparent images are culled";
}

TEST(Painter, ImageWithoutTextureDrawsNothingAndReportsOnce) {
  std::vector<std::string> reports;
  PlatformLog::setHook([&](const std::string& line) { reports.push_back(line); });
  auto context = test::makeNullContext();
  auto stage = Stage::create(10, 10, context);
  stage->addChild(Image::create(nullptr));
  stage->addChild(Quad::create(5, 5));
  stage->renderFrame();
  stage->renderFrame();
  // The hook writes to a local vector by reference, so it has to be taken off before the test
  // returns.
  PlatformLog::setHook(nullptr);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(static_cast<NullRenderBackend&>(context->backend()).quads(), 1);
}

TEST(Sprite, FlattenCompilesOnceAndTellsTheSubtreeFirst) {
  auto context = test::makeNullContext();
  auto stage = Stage::create(100, 100, context);
  auto atlas = test::makeAtlas(context);
  auto group = Sprite::create();
  stage->addChild(group);
  auto image = Image::create(atlas->getTexture("quads"));
  group->addChild(image);
  group->addChild(Quad::create(4, 4));
  int told = 0;
  auto onFlatten = makeListener([&](Event&) { ++told; });
  image->addEventListener(Sprite::FLATTEN, onFlatten);
  group->flatten();
  EXPECT_EQ(told, 1);
  stage->renderFrame();
  auto& backend = static_cast<NullRenderBackend&>(context->backend());
  // The atlas image and the plain quad do not share a draw call, so the copy takes two.
  EXPECT_EQ(backend.drawCalls(), 2);
  // The range 0 to -1 means all children, and true disposes them. The two quads counted next can
  // come only from the compiled copy.
  group->removeChildren(0, -1, true);  // the copy stays until unflatten
  stage->renderFrame();
  EXPECT_EQ(backend.quads(), 2);
  group->unflatten();
  stage->renderFrame();
  EXPECT_EQ(backend.quads(), 0);
}

TEST(FrameImage, FramesLoopAndComplete) {
  auto context = test::makeNullContext();
  auto atlas = test::makeAtlas(context);
  auto frames = atlas->getTextures("frame_");
  // The prefix is matched by case: frame_10 and frame_2 count, Frame_3 does not.
  ASSERT_EQ(frames.size(), 2u);
  auto clip = FrameImage::create(frames, 10);
  int completes = 0;
  auto onComplete = makeListener([&](Event&) { ++completes; });
  clip->addEventListener(Event::COMPLETE, onComplete);
  // At 10 frames a second each frame lasts 0.1 s, so 0.15 s is inside frame 1. Another 0.1 s makes
  // 0.25 s, past the 0.2 s loop, and so back in frame 0 with one COMPLETE.
  clip->advanceTime(0.15);
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->advanceTime(0.1);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(completes, 1);
  clip->setLoop(false);
  // Without the loop the clip stops on its last frame, however far the time runs past the end.
  clip->advanceTime(1);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(clip->isPlaying());
  clip->advanceTime(1);
  EXPECT_EQ(completes, 2) << "a finished clip stays silent";
  // Without frames or with a rate of 0 there is nothing to play, and create answers with null.
  EXPECT_EQ(FrameImage::create({}, 10), nullptr);
  EXPECT_EQ(FrameImage::create(frames, 0), nullptr);
}

}  // namespace
}  // namespace pelloria::platform
