/*
 * Checks how a tile's face is laid out and how it moves over time: opening its eyes, blinking,
 * falling asleep, being grabbed and trailing behind a step. Two clocks are involved: advance()
 * plays the tweens, while face.update() counts down to the next blink. Tests that need open eyes
 * therefore first advance 0.5 s, past the opening. Scripted random draws fix the countdowns and
 * delays, so the moments checked are exact.
 */
#include "engine/objects/TileFace.h"

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/objects/FaceProperties.h"
#include "engine/objects/Tile.h"
#include "platform/display/FrameImage.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace pelloria {
namespace {

class TileFaceTest : public test::BoardObjectsFixture {
 protected:
  // Pace 0 while the tile is built puts it in place at once; pace 1 afterwards lets later
  // animations take their normal time.
  std::shared_ptr<Tile> make(int color, int size, bool isVertical = false, bool isMovable = true) {
    *ownPace = 0;
    auto tile = Tile::create(services());
    tile->initialize(1, 1, color, size, isVertical, false, 1, isMovable, 0);
    *ownPace = 1;
    layer->addChild(tile);
    return tile;
  }
  static std::shared_ptr<platform::Texture> mouthImage(const platform::Sprite& mouth) {
    const auto image = std::dynamic_pointer_cast<platform::Image>(mouth.getChildAt(0));
    return image ? image->texture() : nullptr;
  }

  std::shared_ptr<platform::Sprite> layer = platform::Sprite::create();
};

// Positions are fractions of the body at rest and scales are multiples of the body image's own
// scale, taken separately for x and y. The two eyes mirror each other about x = 0. Size 1 uses the
// sleeping mouth's picture even when awake, at full opacity; the larger sizes listed use a big
// mouth of their colour at 0.8. At size 2, upright and flat bodies have different anchors.
TEST_F(TileFaceTest, EyesAndMouthsSitOnTheAnchorsAtScalesOfTheBodyTexture) {
  struct Case {
    int color, size;
    bool isVertical;
    float eyeX, eyeY, mouthY;           // fractions of the rest body
    float asleepX, asleepY, awakeX, awakeY, awakeAlpha;  // multiples of the texture scale
    const char* awakeMouth;
  } cases[] = {
      {1, 1, false, -0.2f, -0.03f, 0.18f, 0.5f, 0.6f, 0.5f, 0.6f, 1, "mouthAsleep"},
      {2, 1, true, -0.2f, -0.03f, 0.18f, 0.5f, 0.6f, 0.5f, 0.6f, 1, "mouthAsleep"},
      {2, 2, true, -0.25f, -0.12f, 0.07f, 0.5f, 0.7f, 0.6f, 0.6f, 0.8f, "mouth2_big"},
      {3, 2, false, -0.2f, -0.19f, 0.14f, 0.7f, 0.8f, 0.8f, 0.7f, 0.8f, "mouth3_big"},
      {1, 3, false, -0.21f, -0.15f, 0.04f, 0.7f, 0.8f, 0.8f, 0.7f, 0.8f, "mouth1_big"},
      {1, 4, true, -0.21f, -0.15f, 0.04f, 0.7f, 0.8f, 0.8f, 0.7f, 0.8f, "mouth1_big"},
  };
  for (const Case& c : cases) {
    auto tile = make(c.color, c.size, c.isVertical);
    const auto& face = *tile->face();
    const float w = static_cast<float>(tile->bodyNormalWidth());
    const float h = static_cast<float>(tile->bodyNormalHeight());
    const float sx = tile->bodyImage()->scaleX();
    const float sy = tile->bodyImage()->scaleY();
    SCOPED_TRACE(std::to_string(c.size) + (c.isVertical ? " upright" : " flat"));
    EXPECT_FLOAT_EQ(face.eyeLeft()->x(), c.eyeX * w);
    EXPECT_FLOAT_EQ(face.eyeRight()->x(), -c.eyeX * w);
    EXPECT_FLOAT_EQ(face.eyeLeft()->y(), c.eyeY * h);
    EXPECT_FLOAT_EQ(face.eyeRight()->y(), c.eyeY * h);
    EXPECT_FLOAT_EQ(face.eyeLeft()->scaleX(), 0.64f * sx);
    EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), 0.64f * sy);
    for (const auto& mouth : {face.mouthAwake(), face.mouthAsleep()}) {
      EXPECT_FLOAT_EQ(mouth->x(), 0);
      EXPECT_FLOAT_EQ(mouth->y(), c.mouthY * h);
    }
    EXPECT_FLOAT_EQ(face.mouthAsleep()->scaleX(), c.asleepX * sx);
    EXPECT_FLOAT_EQ(face.mouthAsleep()->scaleY(), c.asleepY * sy);
    EXPECT_FLOAT_EQ(face.mouthAwake()->scaleX(), c.awakeX * sx);
    EXPECT_FLOAT_EQ(face.mouthAwake()->scaleY(), c.awakeY * sy);
    EXPECT_FLOAT_EQ(face.mouthAwake()->alpha(), c.awakeAlpha);
    EXPECT_EQ(mouthImage(*face.mouthAwake()), texture(c.awakeMouth));
    EXPECT_EQ(mouthImage(*face.mouthAsleep()), texture("mouthAsleep"));
  }
  // Size 0 has no anchors, so both lookups come back empty.
  const auto sizeless = make(1, 0);
  EXPECT_FALSE(FaceProperties::getEyePositionFromTile(*sizeless));
  EXPECT_FALSE(FaceProperties::getMouthPositionFromTile(*sizeless));
}

TEST_F(TileFaceTest, AFaceStartsSquintingAndOpensItsEyes) {
  random = test::ScriptedRandom{0.25};
  auto tile = make(1, 1);
  const auto& face = *tile->face();
  EXPECT_TRUE(face.isAwake());
  // The first countdown is 0.5 plus the draw: 0.5 + 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(face.timeUntilBlink(), 0.75);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_SQUINT);
  EXPECT_EQ(face.eyeRight()->currentFrame(), TileFace::EYE_FRAME_SQUINT);
  EXPECT_EQ(face.eyeRight()->texture(), texture("eye_shutR"));
  EXPECT_TRUE(face.mouthAwake()->visible());
  EXPECT_FALSE(face.mouthAsleep()->visible());
  advance(0.11);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_SQUINT);
  // At 0.12 s the squint gives way to the open eye, which starts flat at height 0 and stretches to
  // its full height over the next 0.2 s.
  advance(0.01);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_OPEN);
  EXPECT_EQ(face.eyeLeft()->texture(), texture("eye_open"));
  EXPECT_EQ(face.eyeLeft()->scaleY(), 0);
  advance(0.2);
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), face.defaultEyeScaleY());
}

TEST_F(TileFaceTest, AnAwakeFaceBlinksSoonerWhileDraggedAndAnAsleepOneNever) {
  // The first draw decides between a quick second blink and a long wait. Undragged, 0.11 is still
  // quick and 0.12 is not; dragged, the limit lies between 0.27 and 0.28, so quick blinks come
  // more often. The long wait is shorter too: an interval draw of 0.5 gives 2 s instead of 3.5.
  struct Case {
    bool dragging;
    double chance, interval, next;  // the two draws of a blink and the countdown they give
  } cases[] = {{false, 0.11, 0.9, 0.45}, {false, 0.12, 0.5, 3.5}, {true, 0.27, 0.9, 0.45}, {true, 0.28, 0.5, 2}};
  for (const Case& c : cases) {
    random = test::ScriptedRandom{0.5, c.chance, c.interval};
    auto tile = make(2, 2);
    auto& face = *tile->face();
    advance(0.5);
    if (c.dragging) {
      // The grab draws a new countdown, so the script is set again: 0.5 goes to that countdown,
      // back to 1 s, and the next two are left for the blink.
      random = test::ScriptedRandom{0.5, c.chance, c.interval};
      face.onStartDraggingMe();
    }
    face.update(0.4);
    EXPECT_DOUBLE_EQ(face.timeUntilBlink(), 0.6);
    // 0.4 + 0.6 uses up the whole 1 s, so the blink happens within this call and the next
    // countdown is already drawn when it returns.
    face.update(0.6);
    EXPECT_DOUBLE_EQ(face.timeUntilBlink(), c.next) << c.dragging << " " << c.chance;
  }
  random = test::ScriptedRandom{0.5};
  auto tile = make(1, 1);
  auto& face = *tile->face();
  advance(0.5);
  face.update(1);  // a blink: each eye shuts over 0.2 s and reopens over 0.2 s, the right one 0.04 s later
  const float rest = face.defaultEyeScaleY();
  advance(0.2);
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), 0);
  EXPECT_NE(face.eyeRight()->scaleY(), 0);
  advance(0.04);
  EXPECT_FLOAT_EQ(face.eyeRight()->scaleY(), 0);
  advance(0.16);
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), rest);
  advance(0.04);
  EXPECT_FLOAT_EQ(face.eyeRight()->scaleY(), rest);

  tile->fallAsleepImmediately();
  const double countdown = face.timeUntilBlink();
  // Ten seconds would be plenty for several blinks, but the countdown stands still during sleep.
  face.update(10);
  EXPECT_EQ(face.timeUntilBlink(), countdown);
}

TEST_F(TileFaceTest, FallingAsleepClosesTheEyesAndFadesTheMouth) {
  auto tile = make(1, 2);
  auto& face = *tile->face();
  advance(0.5);
  random = test::ScriptedRandom{0.5};  // r = 0.15
  tile->fallAsleep();
  EXPECT_FALSE(face.isAwake());
  EXPECT_FALSE(face.mouthAwake()->visible());
  EXPECT_TRUE(face.mouthAsleep()->visible());
  EXPECT_EQ(face.mouthAsleep()->alpha(), 1);
  advance(0.25);  // the right eye starts closing after r + 0.1, the left after r + 0.14
  // The left eye starts only at 0.29 s, so it is still at full height here.
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), face.defaultEyeScaleY());
  // Now at 0.65 s: the right eye has closed, while the left has 0.04 s to go and still shows its
  // open frame.
  advance(0.4);
  EXPECT_FLOAT_EQ(face.eyeRight()->scaleY(), 0);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_OPEN);
  advance(0.04);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_ASLEEP);
  EXPECT_EQ(face.eyeRight()->currentFrame(), TileFace::EYE_FRAME_ASLEEP);
  // The sleeping frame is drawn larger than the open eye, 1.3 times in width and 1.2 times in
  // height.
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleX(), 1.3f * face.defaultEyeScaleX());
  EXPECT_FLOAT_EQ(face.eyeRight()->scaleY(), 1.2f * face.defaultEyeScaleY());
  EXPECT_TRUE(face.mouthAsleep()->visible());
  // This brings the total to 0.75 s, exactly the end of the fade that began at 0.45.
  advance(0.06);  // the mouth fades over 0.3 s after r + 0.3
  EXPECT_FALSE(face.mouthAsleep()->visible());
  EXPECT_EQ(face.mouthAsleep()->alpha(), 0);

  tile->fallAsleep();
  EXPECT_FALSE(face.mouthAsleep()->visible()) << "asleep already: nothing happens";
}

// The last argument of make() locks the tile. Only the mouth goes through the motions of falling
// asleep; the eyes stay open and the blink countdown keeps running, even after the immediate
// variant.
TEST_F(TileFaceTest, ALockedFaceStaysAwakeAndBlinkingWhileItsMouthFades) {
  auto tile = make(3, 1, false, false);
  auto& face = *tile->face();
  advance(0.5);
  tile->fallAsleep();
  EXPECT_TRUE(face.isAwake());
  EXPECT_TRUE(face.mouthAsleep()->visible());
  advance(0.45);
  EXPECT_EQ(face.mouthAsleep()->alpha(), 1);
  advance(0.3);
  EXPECT_FALSE(face.mouthAsleep()->visible());
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_OPEN);
  const double countdown = face.timeUntilBlink();
  face.update(0.1);
  EXPECT_DOUBLE_EQ(face.timeUntilBlink(), countdown - 0.1);

  tile->fallAsleepImmediately();
  EXPECT_TRUE(face.isAwake());
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_OPEN);
  EXPECT_FALSE(face.mouthAwake()->visible());
}

TEST_F(TileFaceTest, FallingAsleepAtOnceNeedsNoTween) {
  auto tile = make(2, 3);
  auto& face = *tile->face();
  // An offset as if the face were caught in the middle of a move, which falling asleep at once has
  // to reset.
  face.faceBody()->setX(12);
  tile->fallAsleepImmediately();
  EXPECT_FALSE(face.isAwake());
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_ASLEEP);
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), 1.2f * face.defaultEyeScaleY());
  EXPECT_FALSE(face.mouthAwake()->visible());
  EXPECT_FALSE(face.mouthAsleep()->visible());
  EXPECT_EQ(face.faceBody()->x(), 0);
  // No time has passed since the tile was made, so the eye opening due at 0.12 s is still waiting
  // when the face falls asleep. If it survived, it would open the eyes during this second.
  advance(1);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_ASLEEP) << "the pending eye opening was dropped";
  EXPECT_FLOAT_EQ(face.eyeLeft()->scaleY(), 1.2f * face.defaultEyeScaleY());
}

TEST_F(TileFaceTest, AGrabWhileAwakeSquintsAgainAndRestartsTheCountdown) {
  auto tile = make(1, 1);
  auto& face = *tile->face();
  advance(0.5);
  face.update(0.9);
  // The grab starts a new countdown of 0.5 + 0.9 = 1.4, whatever was left of the old one.
  random = test::ScriptedRandom{0.9};
  tile->onStartDraggingMe();
  EXPECT_DOUBLE_EQ(face.timeUntilBlink(), 1.4);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_SQUINT);
  // The squint of a grab lasts as long as the one a new face starts with.
  advance(0.12);
  EXPECT_EQ(face.eyeLeft()->currentFrame(), TileFace::EYE_FRAME_OPEN);
  tile->onStopDraggingMe();
  EXPECT_FALSE(face.isDraggingMe());
  EXPECT_TRUE(face.isAwake());
}

TEST_F(TileFaceTest, AStepWakesTheFaceWhichLagsAndSquashesThenSpringsBack) {
  auto tile = make(1, 1);
  auto& face = *tile->face();
  tile->fallAsleepImmediately();
  // The column is set first, because the ease moves the tile towards the cell it now holds. This
  // is a step of one cell to the right.
  tile->setCol(2);
  tile->easeToNewLocation();
  EXPECT_TRUE(face.isAwake());
  advance(0.1);
  // For a cell of 68 the face lags by 20.4 pixels and is squashed to 1 - 0.34 = 0.66 of its width.
  // Its height is untouched because the step is horizontal.
  EXPECT_FLOAT_EQ(face.faceBody()->x(), -0.3f * D) << "it trails 30 % of the step";
  EXPECT_FLOAT_EQ(face.faceBody()->scaleX(), 1 - 0.005f * D);
  EXPECT_FLOAT_EQ(face.faceBody()->scaleY(), 1);
  // Half a second after the step, both the offset and the squash must be gone.
  advance(0.4);
  EXPECT_FLOAT_EQ(face.faceBody()->x(), 0);
  EXPECT_FLOAT_EQ(face.faceBody()->scaleX(), 1);
}

}  // namespace
}  // namespace pelloria
