/*
 * Drives a real board's particle manager with rings for appearing baby tiles, shards of damaged
 * walls and glass, and killed toxins. Spawned particles move from a fixed pool to the live list
 * and the board's particle layer, and go back to the pool when they die. Movement and fading run
 * on update() ticks while a delayed reveal runs on the tween clock, so the tests advance the two
 * clocks separately.
 */
#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "engine/effects/ParticleManager.h"
#include "engine/objects/GlassSpace.h"
#include "platform/display/Image.h"

namespace pelloria::test {
namespace {

class ParticleManagerTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // One row serves the tests: a wall at column 0, and a tile and glass at column 1.
    build(plainLevel({"x1oooo"}, glass({"osoooo"})));
    particles = board->particleManager();
    ASSERT_NE(particles, nullptr);
  }
  // Board ticks only: the tween clock stands still.
  void boardTicks(int count) {
    for (int i = 0; i < count; ++i) particles->update();
  }

  // Borrowed from the board, so it must not be used once a test has reset board.
  ParticleManager* particles = nullptr;
};

TEST_F(ParticleManagerTest, RingsTakeFromAFixedPoolAndDropWhatDoesNotFit) {
  // A ring asks for 12 sparks: 16 rings take 192 of the 200 pooled, which leaves 8 for the next
  // ring and none for the one after.
  for (int ring = 0; ring < 16; ++ring) particles->onBabyTileAppear(0, 0, 1, 0);
  EXPECT_EQ(particles->liveParticles().size(), 192u);
  particles->onBabyTileAppear(0, 0, 1, 0);
  EXPECT_EQ(particles->liveParticles().size(), 200u) << "the seventeenth ring gets 8";
  particles->onBabyTileAppear(0, 0, 1, 0);
  EXPECT_EQ(particles->liveParticles().size(), 200u);
  EXPECT_EQ(board->particleLayer()->numChildren(), 200);

  // A spark shows opaque while its own alpha runs down from 1.4, and dies once it has shrunk.
  const auto spark = particles->liveParticles().front();
  EXPECT_EQ(spark->body()->getChildAt(0)->alpha(), 1);
  // After 19 ticks a spark has shrunk from 5.5 to 1.7 px and still lives; 5.5 / 0.2 = 27.5 puts
  // its death at tick 28, within the 29 run in total.
  boardTicks(19);
  EXPECT_GT(spark->alphaValue(), 1);
  EXPECT_EQ(spark->alpha(), 1);
  boardTicks(10);  // 5.5 px at -0.2 a tick
  EXPECT_TRUE(particles->liveParticles().empty());
  EXPECT_EQ(particles->numPooled(Particle::GENERIC), 200u);
  EXPECT_EQ(board->particleLayer()->numChildren(), 0);
}

TEST_F(ParticleManagerTest, ShardsOfAWallAndAGlassHitComeBackAfterTheirFade) {
  particles->onDoOneDamageToGridObject(*tileAt(0, 0));
  particles->onDoOneDamageToGridObject(*board->glassAt(1, 0));
  ASSERT_EQ(particles->liveParticles().size(), 8u);
  // The reference stays valid after the particle leaves the live list because the pool keeps the
  // object, so body() can still be read at the end.
  const auto& first = *particles->liveParticles().front();
  EXPECT_FLOAT_EQ(first.x(), static_cast<float>(grid().gridX()));
  EXPECT_NEAR(first.body()->width(), 1.2 * tileAt(0, 0)->width() / 2, 1e-3);
  boardTicks(33);
  EXPECT_EQ(particles->liveParticles().size(), 8u);
  boardTicks(1);
  EXPECT_TRUE(particles->liveParticles().empty());
  EXPECT_EQ(particles->numPooled(Particle::SPECIFIC), 100u);
  EXPECT_EQ(first.body(), nullptr) << "a specific particle drops its image";
}

TEST_F(ParticleManagerTest, AToxinJumpsUpAndLeftThenFalls) {
  random = ScriptedRandom{0.0};  // r = 1
  const auto tile = tileAt(1, 0);
  particles->onKillOneToxin(*tile);
  ASSERT_EQ(particles->liveParticles().size(), 1u);
  const auto& toxin = *particles->liveParticles().front();
  const float x = toxin.x(), y = toxin.y();
  EXPECT_FLOAT_EQ(x, static_cast<float>(grid().gridX() + tile->x() + tile->width() / 2));
  EXPECT_NEAR(toxin.body()->width(), grid().toxinDiameter(), 1e-3);
  boardTicks(1);
  EXPECT_NEAR(toxin.x(), x - 0.6, 1e-4);
  EXPECT_NEAR(toxin.y(), y - 5, 1e-4);
  // The first tick moved it 5 px up, this one only 4.1: the climb loses 0.9 px a tick.
  boardTicks(1);
  EXPECT_NEAR(toxin.y(), y - 5 - 4.1, 1e-4);
}

TEST_F(ParticleManagerTest, TheRevealDelayRunsOnTheTweenClockAndDiesWithTheBoard) {
  particles->onBabyTileAppear(2, 2, 3, 0.3);
  const auto spark = particles->liveParticles().front();
  const float y = spark->y();
  boardTicks(20);
  EXPECT_FALSE(spark->visible());
  EXPECT_EQ(spark->y(), y) << "a hidden particle stands still";
  tweens.advanceTime(0.3);
  EXPECT_TRUE(spark->visible());
  boardTicks(1);
  EXPECT_NE(spark->y(), y);

  particles->onBabyTileAppear(2, 2, 3, 0.3);
  // Held weakly so that the test itself does not keep the particle alive; a pending reveal that
  // owned it would make the expired() check fail.
  const std::weak_ptr<Particle> waiting = particles->liveParticles().back();
  board->destroy();
  board.reset();
  EXPECT_TRUE(waiting.expired());
  tweens.advanceTime(1);  // the pending reveal finds nothing to show
}

TEST_F(ParticleManagerTest, AParticleWithoutASizeKeepsItsImagesAndDiesOnlyByFading) {
  auto particle = Particle::create(tweens);
  particle->initialize(Particle::SPECIFIC, nullptr);
  auto image = services().image("toxinIcon");
  const float own = image->width();
  particle->onSpawn({.image = image, .alphaVelocity = -0.25});
  // Alpha falls from 1 to 0.25 in three ticks and reaches 0 on the fourth.
  for (int tick = 0; tick < 3; ++tick) particle->update();
  EXPECT_FALSE(particle->isDead());
  EXPECT_FLOAT_EQ(particle->body()->width(), own);
  particle->update();
  EXPECT_TRUE(particle->isDead());
  particle->destroy();
}

}  // namespace
}  // namespace pelloria::test
