/*
 * Checks that a stage draws and presents a frame only when something visible has changed, and then
 * redraws no more than it must. A backend wrapper counts drawing calls while real pixels come from
 * the software renderer, so a test can ask both whether anything was drawn and whether the picture
 * is right. The usual pattern is to draw a scene once, reset the counter, change something and
 * step one frame. Two tables supply the changes: one whose entries must cause drawing and one
 * whose entries must not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "platform/display/FrameImage.h"
#include "platform/display/Image.h"
#include "platform/display/NativeOverlay.h"
#include "platform/display/NativeRect.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/Quad.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

using test::makePixels;

// The software backend, with every call that draws a frame counted.
class CountingBackend : public IRenderBackend {
 public:
  explicit CountingBackend(std::unique_ptr<IRenderBackend> inner) : _inner(std::move(inner)) {}

  int calls() const { return _calls; }
  void resetCalls() { _calls = 0; }

  // Making, filling and reading textures and the device-loss calls are passed on uncounted:
  // preparing a change or reading the picture back must not look like drawing a frame.
  TextureHandle createTexture(int width, int height, bool renderTarget, bool cleared) override {
    return _inner->createTexture(width, height, renderTarget, cleared);
  }
  void destroyTexture(TextureHandle texture) override { _inner->destroyTexture(texture); }
  bool uploadPixels(TextureHandle texture, std::span<const std::uint8_t> rgba) override {
    return _inner->uploadPixels(texture, rgba);
  }
  bool supportsRectangleTextures() const override { return _inner->supportsRectangleTextures(); }
  // Even an otherwise empty frame is counted from its beginning, so a count of 0 means that the
  // frame was not started at all.
  void beginFrame(int width, int height) override {
    ++_calls;
    _inner->beginFrame(width, height);
  }
  void clear(std::uint32_t rgb, float alpha) override {
    ++_calls;
    _inner->clear(rgb, alpha);
  }
  void drawTriangles(TextureHandle texture, BlendMode blend, bool smoothing, std::span<const Vertex> vertices,
                     std::span<const int> indices) override {
    ++_calls;
    _inner->drawTriangles(texture, blend, smoothing, vertices, indices);
  }
  void setRenderTarget(TextureHandle target) override {
    ++_calls;
    _inner->setRenderTarget(target);
  }
  void setClipRect(const Rectangle* clip) override {
    ++_calls;
    _inner->setClipRect(clip);
  }
  void copyTexture(TextureHandle source) override {
    ++_calls;
    _inner->copyTexture(source);
  }
  void endFrame() override {
    ++_calls;
    _inner->endFrame();
  }
  std::vector<std::uint8_t> readPixels(int& width, int& height) override { return _inner->readPixels(width, height); }
  bool consumeDeviceLoss() override { return _inner->consumeDeviceLoss(); }
  void simulateDeviceLoss() override { _inner->simulateDeviceLoss(); }

 private:
  std::unique_ptr<IRenderBackend> _inner;
  int _calls = 0;
};

// The side of both the stage and the backend's picture, so a stage unit is one pixel.
constexpr int SIDE = 48;

// Both texels have the same colour; it gives the clip two frames that differ in nothing but
// colour.
std::shared_ptr<Texture> solid(const std::shared_ptr<RenderContext>& context, std::uint32_t argb) {
  return TexturePage::fromPixels(context, 2, 1, makePixels(2, 1, [argb](int, int) { return argb; }));
}

// A small scene of every kind of object on a stage over a headless runtime, drawn by the
// software backend: two overlapping quads in a sprite, an image of a two-colour texture blown
// up 8 times, a two-frame clip, a text field and a rectangle in the native overlay.
struct Scene {
  // The members below are already built when this body runs, which is why it can use the runtime,
  // the shapes and the text at once. What needs the context is made here, after the context.
  Scene() {
    auto counting = std::make_unique<CountingBackend>(SdlRenderBackend::createSoftware(SIDE, SIDE));
    // Kept as a raw pointer because the context takes ownership on the next line.
    backend = counting.get();
    context = std::make_shared<RenderContext>(std::move(counting));
    stage = Stage::create(runtime, context);
    group->addChild(under);
    group->addChild(over);
    // Moved by 4 both ways, the upper quad covers a 4 x 4 corner of the lower one, so the order of
    // the two is visible.
    over->setX(4);
    over->setY(4);
    stage->addChild(group);
    texture = TexturePage::fromPixels(context, 2, 1, makePixels(2, 1, [](int x, int) {
                                            return x == 0 ? test::RED : test::WHITE;
                                          }));
    // 2 x 1 texels at scale 8 make 16 x 8 pixels, the left half red and the right half white.
    image = Image::create(texture);
    image->setScale(8);
    image->setY(16);
    stage->addChild(image);
    clip = FrameImage::create({solid(context, test::GREEN), solid(context, test::BLUE)});
    clip->setX(24);
    clip->setScale(4);
    // A playing clip would change frames by itself and spoil the tests that expect nothing to be
    // drawn.
    clip->pause();
    stage->addChild(clip);
    text->setColor(0xFFFFFF);
    text->setY(28);
    stage->addChild(text);
    // The badge stays at the origin, over the top left corner of the lower quad, so a redraw of
    // that quad has to restore the overlay above it.
    stage->nativeOverlay().addChild(badge);
  }

  void frame() { runtime.runFrames(1); }
  std::vector<std::uint8_t> pixels() {
    int width = 0, height = 0;
    return backend->readPixels(width, height);
  }

  // Declared first and so destroyed last: the stage made on this runtime goes before it.
  HeadlessRuntime runtime{HeadlessRuntime::Options{.stage = {SIDE, SIDE}}};
  CountingBackend* backend = nullptr;
  std::shared_ptr<RenderContext> context;
  std::shared_ptr<Stage> stage;
  std::shared_ptr<Sprite> group = Sprite::create();
  std::shared_ptr<Quad> under = Quad::create(8, 8, 0x00FF00);
  std::shared_ptr<Quad> over = Quad::create(8, 8, 0x0000FF);
  std::shared_ptr<TexturePage> texture;
  std::shared_ptr<Image> image;
  std::shared_ptr<FrameImage> clip;
  std::shared_ptr<TextField> text = TextField::create(24, 16, "A");
  std::shared_ptr<NativeRect> badge = NativeRect::create(4, 4, 0xFFFF00);
};

// A named step to apply to a fresh scene. A step that does not show must still cause a drawn frame
// in the first table; the second table leaves the flag unread.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  bool shows = true;  // false: the picture must come back as it was
};

const std::vector<Change>& everyKindOfChange() {
  // Being constexpr, it can be used as a value in the lambdas below, though they capture nothing.
  constexpr float pi = std::numbers::pi_v<float>;
  // Built on the first call and shared after that. The entries hold no state of their own and act
  // on the scene they are given, so their order does not matter. Entries marked false call for a
  // new drawing that gives the same pixels, such as an exposed window or a restored device.
  static const std::vector<Change> changes = {
      {"x", [](Scene& s) { s.over->setX(30); }},
      {"parent moved", [](Scene& s) { s.group->setX(20); }},
      // Redrawn under the sibling and the overlay that cover it.
      {"covered colour", [](Scene& s) { s.under->setColor(0xFF00FF); }},
      {"y", [](Scene& s) { s.over->setY(30); }},
      {"pivot", [](Scene& s) { s.over->setPivotX(-20); }},
      {"scale", [](Scene& s) { s.over->setScale(2); }},
      {"rotation", [](Scene& s) { s.over->setRotation(pi / 4); }},
      {"skew", [](Scene& s) { s.over->setSkewX(0.5f); }},
      {"alpha", [](Scene& s) { s.over->setAlpha(0.5f); }},
      {"visible", [](Scene& s) { s.over->setVisible(false); }},
      {"tint", [](Scene& s) { s.image->setColor(0x00FFFF); }},
      {"blend", [](Scene& s) { s.over->setBlendMode(BlendMode::Add); }},
      // The software rasterizer samples the nearest texel either way: drawn, the same.
      {"smoothing", [](Scene& s) { s.image->setSmoothing(false); }, false},
      {"child added", [](Scene& s) { s.group->addChild(Quad::create(4, 4, 0xFF00FF))->setX(12); }},
      {"child removed", [](Scene& s) { s.over->removeFromParent(); }},
      {"children reordered", [](Scene& s) { s.group->swapChildren(s.under, s.over); }},
      {"width set", [](Scene& s) { s.over->setWidth(20); }},
      {"texture content", [](Scene& s) {
         // The page keeps its size and its object, and just its contents change, so the image must
         // notice it without being touched itself.
         s.texture->uploadPixels(makePixels(2, 1, [](int, int) { return test::BLUE; }));
       }},
      {"frame switched", [](Scene& s) { s.clip->setCurrentFrame(1); }},
      {"text content", [](Scene& s) { s.text->setText("W"); }},
      {"text look", [](Scene& s) { s.text->setColor(0xFF0000); }},
      {"stage colour", [](Scene& s) { s.stage->setColor(0x202020); }},
      {"native overlay", [](Scene& s) { s.badge->setX(40); }},
      {"stage size", [](Scene& s) { s.runtime.postResize(SIDE, SIDE + 10); }, false},
      {"lost and restored device", [](Scene& s) { s.context->backend().simulateDeviceLoss(); }, false},
      {"window exposed", [](Scene& s) { s.runtime.postExpose(); }, false},
  };
  return changes;
}

TEST(UnchangedFrame, EveryKindOfChangeDrawsTheWholePictureOnceAndThenNothing) {
  for (const Change& change : everyKindOfChange()) {
    SCOPED_TRACE(change.name);
    // A new scene for each change, so that one change cannot hide or help another.
    Scene scene;
    scene.frame();
    const auto before = scene.pixels();
    // The first frame has to draw everything; counting starts after it to show that the second one
    // draws nothing.
    scene.backend->resetCalls();
    scene.frame();
    EXPECT_EQ(scene.backend->calls(), 0) << "a frame with no change draws nothing";

    const auto presented = scene.runtime.presentedFrames();
    change.apply(scene);
    scene.frame();
    EXPECT_GT(scene.backend->calls(), 0);
    // One frame is presented for the change, even when the picture comes out the same.
    EXPECT_EQ(scene.runtime.presentedFrames(), presented + 1);
    const auto after = scene.pixels();
    if (change.shows)
      EXPECT_NE(after, before) << "the picture shows the change";
    else
      EXPECT_EQ(after, before) << "the picture is drawn again as it was";

    // Forces a complete drawing to compare with. If the frame before had redrawn too small an
    // area, or left out something that overlaps it, the two pictures would differ.
    scene.stage->setDrawsEveryFrame(true);
    scene.frame();
    EXPECT_EQ(scene.pixels(), after) << "the frame drawn after the change is the whole picture";
    scene.stage->setDrawsEveryFrame(false);

    scene.backend->resetCalls();
    scene.frame();
    EXPECT_EQ(scene.backend->calls(), 0) << "and the frame after it draws nothing";
    // The 2 are the changed frame and the forced one; the last frame adds none.
    EXPECT_EQ(scene.runtime.presentedFrames(), presented + 2) << "nor presents";
  }
}

TEST(UnchangedFrame, SettingAValueAnObjectAlreadyHasIsNoChange) {
  // These setters are given what the object already holds, if need be after normalising: 2 pi is
  // the same angle as 0, and an alpha of 1.5 is clamped to the 1 it has. The upper quad is already
  // the last of two children, so index 1 and adding it again both leave the order alone. The
  // values mirror those set in Scene and must follow it if it changes.
  const std::vector<Change> sameValues = {
      {"position", [](Scene& s) { s.over->setX(4); s.over->setY(4); }},
      {"pivot", [](Scene& s) { s.over->setPivotX(0); s.over->setPivotY(0); }},
      {"scale", [](Scene& s) { s.image->setScale(8); }},
      {"rotation a turn on", [](Scene& s) { s.over->setRotation(2 * std::numbers::pi_v<float>); }},
      {"skew", [](Scene& s) { s.over->setSkewX(0); s.over->setSkewY(0); }},
      {"alpha clamped", [](Scene& s) { s.over->setAlpha(1.5f); }},
      {"visible", [](Scene& s) { s.over->setVisible(true); }},
      {"tint", [](Scene& s) { s.over->setColor(0x0000FF); s.image->setColor(0xFFFFFF); }},
      {"blend", [](Scene& s) { s.over->setBlendMode(BlendMode::Auto); }},
      {"smoothing", [](Scene& s) { s.image->setSmoothing(true); }},
      {"width", [](Scene& s) { s.over->setWidth(8); s.over->setHeight(8); }},
      {"child index", [](Scene& s) { s.group->setChildIndex(s.over, 1); s.group->addChild(s.over); }},
      {"texture", [](Scene& s) { s.image->setTexture(s.texture); }},
      {"frame", [](Scene& s) { s.clip->setCurrentFrame(0); }},
      {"text", [](Scene& s) { s.text->setText("A"); s.text->setColor(0xFFFFFF); }},
      {"stage", [](Scene& s) { s.stage->setColor(0); s.stage->setSize(SIDE, SIDE); }},
      {"native overlay", [](Scene& s) { s.badge->setX(0); s.badge->setAlpha(1); s.badge->setSize(4, 4); }},
  };
  for (const Change& same : sameValues) {
    SCOPED_TRACE(same.name);
    Scene scene;
    scene.frame();
    same.apply(scene);
    // Reset after the setters, so that the count covers the frame that follows them.
    scene.backend->resetCalls();
    scene.frame();
    EXPECT_EQ(scene.backend->calls(), 0);
  }
}

TEST(UnchangedFrame, AnUndrawnFrameStillRunsTheWholeLoopAndAnAnimationKeepsFramesDrawn) {
  Scene scene;
  TweenEngine tweens;
  // Advances by a fixed 1/60 s per frame whatever the clock says, which makes the number of tween
  // frames predictable.
  scene.runtime.setFrameStep(IRuntime::FramePhase::Tweens, [&tweens] { tweens.advanceTime(1.0 / 60); });
  int ticks = 0, loops = 0;
  auto onFrame = makeListener([&](Event&) { ++ticks; });
  scene.over->addEventListener(Event::FRAME_TICK, onFrame);
  scene.runtime.setFrameStep(IRuntime::FramePhase::GameLoop, [&loops] { ++loops; });
  scene.frame();

  const auto presented = scene.runtime.presentedFrames();
  scene.runtime.runFrames(10);
  // One frame before the count was taken and ten after it: listeners and steps run in all of them
  // although nothing is drawn.
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(loops, 11);
  EXPECT_EQ(scene.runtime.presentedFrames(), presented) << "nothing moved";

  tweens.to(scene.over, 0.25, {.properties = {{"x", 40}}});
  // 0.25 s at 1/60 s a step is 15 frames, and x moves from 4 towards 40 in each.
  scene.runtime.runFrames(15);
  EXPECT_EQ(scene.runtime.presentedFrames(), presented + 15) << "each frame of the tween is drawn";
  scene.runtime.runFrames(10);
  EXPECT_EQ(scene.over->x(), 40);
  // The slack of two leaves room for a last step, as fifteen additions of 1/60 equal 0.25 only up
  // to rounding.
  EXPECT_LE(scene.runtime.presentedFrames(), presented + 17) << "and drawing stops once it has ended";
}

TEST(UnchangedFrame, TheDebugSwitchDrawsEveryFrame) {
  Scene scene;
  // With the switch on, frames without a change are presented too: five more frames, five more
  // presents.
  scene.stage->setDrawsEveryFrame(true);
  scene.frame();
  const auto presented = scene.runtime.presentedFrames();
  scene.runtime.runFrames(5);
  EXPECT_EQ(scene.runtime.presentedFrames(), presented + 5);
}

TEST(UnchangedFrame, AFrameRedrawsOnlyAroundItsChanges) {
  // A 20 x 20 grid of 8-pixel quads, 10 pixels apart, on the counting backend.
  auto context = test::makeNullContext();
  auto stage = Stage::create(200, 200, context);
  auto& backend = static_cast<NullRenderBackend&>(context->backend());
  std::vector<std::shared_ptr<Quad>> cells;
  for (int i = 0; i < 400; ++i) {
    cells.push_back(Quad::create(8, 8));
    // i % 20 is the column and i / 20, a whole-number division, the row: cell 210 lands at (100,
    // 100), cell 399 at (190, 190). The gap of 2 between quads keeps a redraw of one from touching
    // its neighbours.
    cells.back()->setX(static_cast<float>(i % 20 * 10));
    cells.back()->setY(static_cast<float>(i / 20 * 10));
    stage->addChild(cells.back());
  }
  stage->renderFrame();
  // The backend's count covers the latest drawn frame, so the numbers below are not sums.
  EXPECT_EQ(backend.quads(), 400);
  cells[210]->setColor(0xFF0000);
  stage->renderFrame();
  EXPECT_EQ(backend.quads(), 1) << "a colour: that quad alone";
  cells[0]->removeFromParent();
  stage->renderFrame();
  EXPECT_EQ(backend.quads(), 0) << "a removal: the stage colour where it was";
  // From 190 to 300 on a stage 200 wide: the new place needs no drawing, and the old one is filled
  // with the stage colour.
  cells[399]->setX(300);
  stage->renderFrame();
  EXPECT_EQ(backend.quads(), 0) << "a quad moved off the screen: its old place only";
}

TEST(UnchangedFrame, AChangeThatShowsNowhereOnTheScreenPresentsNothing) {
  Scene scene;
  // 100 is already beyond the stage's 48, so the later moves to 200 and 300 go from one unseen
  // place to another.
  scene.over->setX(100);
  scene.frame();
  const auto presented = scene.runtime.presentedFrames();
  scene.over->setX(200);
  scene.image->setVisible(false);
  scene.image->setX(10);  // hidden: draws nowhere
  scene.frame();
  // Hiding the image is what causes this one frame; the place it moves to while hidden adds
  // nothing.
  EXPECT_EQ(scene.runtime.presentedFrames(), presented + 1) << "the image's old place is drawn over";
  scene.over->setX(300);
  scene.image->setX(20);
  scene.frame();
  EXPECT_EQ(scene.runtime.presentedFrames(), presented + 1);
}

TEST(UnchangedFrame, ChangesOffTheStageCountOnlyOnceTheyJoinIt) {
  Scene scene;
  auto away = Sprite::create();
  auto child = Quad::create(6, 6, 0xFF00FF);
  away->addChild(child);
  scene.frame();
  // The move below happens while the sprite has no stage, so it must not mark anything for
  // drawing.
  scene.backend->resetCalls();
  child->setX(10);
  scene.frame();
  EXPECT_EQ(scene.backend->calls(), 0) << "not on the stage: nothing of it shows";
  // Joining is itself the change: the child shows where it was put beforehand, without being set
  // again.
  scene.stage->addChild(away);
  scene.frame();
  EXPECT_GT(scene.backend->calls(), 0);
}

}  // namespace
}  // namespace pelloria::platform
