/*
 * Plays the win party on the fixture's clock and checks what is on screen at fixed times. SetUp
 * puts a party over content, background and HUD layers and makes a row of tiles; a test then
 * starts it with onGameWin, moves time on with advance, in seconds, and reads the layers, tiles
 * and sparkles. The sparkles are read from the data manager, which holds them beyond the party's
 * life. The tint table and the single sparkle's flight are tested without starting the party.
 */
#include "engine/effects/PartyEffects.h"

#include "engine/PartyParticle.h"
#include "engine/objects/BoardObjectsFixture.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/Tile.h"
#include "events/GameEvent.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Image.h"
#include "platform/events/Listener.h"

namespace pelloria::test {
namespace {

// A 7-column grid with one tile per column and a wall, a HUD layer over a content layer and a
// background layer, as the play screen stacks them.
class PartyEffectsTest : public BoardObjectsFixture {
 protected:
  void SetUp() override {
    BoardObjectsFixture::SetUp();
    ownGrid->setGridSize(7, 8);
    // The HUD goes in before initialize, so the particle layer that the party adds afterwards ends
    // up as the last child, on top of it.
    content->addChild(hud);
    party = PartyEffects::create(services());
    party->initialize(content, background, hud);
    party->addEventListener(GameEvent::POST_GAME_PARTY_ENDED, ended);
    for (int col = 0; col < 7; ++col) {
      auto tile = Tile::create(services());
      tile->setCol(col);
      tiles.push_back(tile);
    }
    // The wall is handed to onGameWin with the seven plain tiles, so the wave has a tile it must
    // pass over.
    wall = DestructibleTile::create(services());
    tiles.push_back(wall);
  }
  void TearDown() override {
    // The party is null here when a test has already destroyed and dropped it. Otherwise it goes
    // first, while the tiles and layers it works on still exist.
    if (party) party->destroy();
    for (auto& tile : tiles) tile->destroy();
    content->dispose();
    background->dispose();
    BoardObjectsFixture::TearDown();
  }

  const std::vector<std::shared_ptr<PartyParticle>>& particles() const { return dataManager->partyParticles(); }
  int particlesIn(const platform::DisplayObjectContainer* layer) const {
    int n = 0;
    for (const auto& particle : particles()) n += particle->parent() == layer;
    return n;
  }

  std::shared_ptr<platform::Sprite> content = platform::Sprite::create();
  std::shared_ptr<platform::Sprite> background = platform::Sprite::create();
  std::shared_ptr<platform::Sprite> hud = platform::Sprite::create();
  std::shared_ptr<PartyEffects> party;
  std::vector<std::shared_ptr<Tile>> tiles;
  std::shared_ptr<Tile> wall;
  int endings = 0;
  platform::Listener ended = platform::makeListener([this](platform::Event&) { ++endings; });
};

TEST_F(PartyEffectsTest, PreparesAHiddenFullScreenBlackoutAndAParticleLayerOnTopOfTheContent) {
  const auto& blackout = party->backgroundBlackout();
  ASSERT_TRUE(blackout);
  EXPECT_EQ(blackout->parent(), background.get());
  EXPECT_FALSE(blackout->visible());
  EXPECT_EQ(blackout->color(), 0x000000u);
  EXPECT_NEAR(blackout->width(), 480, 1e-3);
  EXPECT_NEAR(blackout->height(), 762, 1e-3);
  EXPECT_EQ(content->getChildAt(-1), party->particleLayer());
  ASSERT_EQ(particles().size(), 100u);
}

TEST_F(PartyEffectsTest, RunsItsTimelineFromTheWinAndAnnouncesTheEndWhileTheHudIsStillComingBack) {
  party->onGameWin(tiles);
  advance(1.59);
  EXPECT_EQ(particlesIn(party->particleLayer().get()), 0);
  EXPECT_FALSE(party->backgroundBlackout()->visible());
  advance(0.01);  // 1.6 s: the party starts
  EXPECT_EQ(particlesIn(party->particleLayer().get()), 100);
  EXPECT_TRUE(party->backgroundBlackout()->visible());
  EXPECT_FALSE(tiles[0]->isPartyDancing());
  advance(0.3);  // 1.9 s: the wave
  for (int col = 0; col < 7; ++col) EXPECT_TRUE(tiles[col]->isPartyDancing()) << col;
  EXPECT_FALSE(wall->isPartyDancing());
  // 2.3 s after the win: the HUD has faded out completely and the blackout has reached its full
  // strength.
  advance(0.4);
  EXPECT_FLOAT_EQ(hud->alpha(), 0);
  EXPECT_NEAR(party->backgroundBlackout()->alpha(), PartyEffects::BLACKOUT_ALPHA, 1e-3);
  // 3.59 s in all, one hundredth before the end, so the next step pins the announcement to 3.6 s.
  advance(1.29);
  EXPECT_EQ(endings, 0);
  advance(0.01);  // 3.6 s
  EXPECT_EQ(endings, 1);
  for (const auto& particle : particles()) EXPECT_FALSE(particle->doRespawn());
  // 4.1 s: the HUD is partly back, which shows that the end event doesn't wait for the fade.
  advance(0.5);
  EXPECT_GT(hud->alpha(), 0);
  EXPECT_LT(hud->alpha(), 1);
  advance(40);  // every sparkle ends its last flight and hides
  EXPECT_EQ(endings, 1);
  EXPECT_FLOAT_EQ(hud->alpha(), 1);
  EXPECT_FLOAT_EQ(party->backgroundBlackout()->alpha(), 0);
  for (const auto& particle : particles()) EXPECT_FALSE(particle->visible());
}

// The player leaves during the party: the shared sparkles stop and go back detached, alive.
TEST_F(PartyEffectsTest, DestroyedMidPartyNothingMoreHappensAndTheSparklesSurviveDetached) {
  party->onGameWin(tiles);
  // 2 s lies between the start at 1.6 s and the end at 3.6 s, so sparkles are in flight and the
  // end event is still to come.
  advance(2);
  // Counted before the destroy, so the comparison at the end would show a sparkle freed along with
  // the party.
  const int liveParticles = platform::DisplayCensus::count<PartyParticle>();
  party->destroy();
  EXPECT_EQ(content->numChildren(), 1);  // only the HUD layer is left
  EXPECT_EQ(background->numChildren(), 0);
  for (const auto& particle : particles()) {
    EXPECT_EQ(particle->parent(), nullptr);
    EXPECT_FALSE(particle->isDisposed());
    EXPECT_FALSE(particle->visible());
  }
  party.reset();
  // This runs to 7 s after the win, well past 3.6 s, where a timer left running would have
  // announced the end or shown a sparkle again.
  advance(5);
  EXPECT_EQ(endings, 0);
  for (const auto& particle : particles()) EXPECT_FALSE(particle->visible());
  EXPECT_EQ(platform::DisplayCensus::count<PartyParticle>(), liveParticles);
}

TEST(PartyParticleTint, WhiteFourTimesInNineElseOneOfFiveColours) {
  // The draws sit just past the ninths: 0.44 x 9 = 3.96 is still white, 0.45 x 9 = 4.05 is the
  // first colour and 0.56 x 9 = 5.04 the second. A draw of exactly 1 would give 9, one past the
  // last ninth, and must still yield the last colour.
  const std::pair<double, std::uint32_t> cases[] = {{0, 0xFFFFFF},      {0.44, 0xFFFFFF}, {0.45, 0xF9FF57},
                                                    {0.56, 0x81FF57},   {0.67, 0x70FFEC}, {0.78, 0xC68CFF},
                                                    {0.999, 0xFF70CB}, {1, 0xFF70CB}};
  for (const auto& [draw, tint] : cases) EXPECT_EQ(PartyParticle::tintFor(draw), tint) << draw;
}

TEST_F(PartyEffectsTest, ASparkleFliesOverTheGridAndStartsAgainElsewhereUntilRespawningStops) {
  auto particle = particles().front();
  random = ScriptedRandom{0.5};
  particle->spawnRinseRepeat(tweens, random, ownGrid);
  advance(0.3);  // the start delay is 0.3 s with 0.5 drawn
  ASSERT_TRUE(particle->visible());
  EXPECT_NEAR(particle->x(), grid().gridX() + 0.5 * grid().gridWidth(), 1e-3);
  const double startY = grid().gridY() + 0.5 * grid().gridHeight();
  EXPECT_NEAR(particle->y(), startY, 1e-3);
  advance(0.3);
  // 0.3 s into the flight the sparkle has risen 10 and reached alpha 0.7. Its scale times the
  // texture's width gives the width on screen.
  EXPECT_NEAR(particle->y(), startY - 10, 1e-3);
  EXPECT_NEAR(particle->alpha(), 0.7, 1e-3);
  EXPECT_NEAR(particle->scaleX() * texture(PartyParticle::TEXTURE_NAME)->width(), 20, 1e-2);  // 5 + 0.5 x 30
  // Changed in mid-flight: the current rise keeps the length drawn with 0.5, and only the next
  // flight takes its place from 0.25.
  random = ScriptedRandom{0.25};
  advance(1.8);  // the rise takes 0.3 + 0.5 x 3 s, then the next flight starts at once
  EXPECT_TRUE(particle->visible());
  EXPECT_NEAR(particle->x(), grid().gridX() + 0.25 * grid().gridWidth(), 1e-3);
  // The flight under way still finishes: with 0.25 drawn its rise lasts 0.3 + 0.25 x 3 = 1.05 s,
  // so 5 s is ample for it to end and hide.
  particle->setDoRespawn(false);
  advance(5);
  EXPECT_FALSE(particle->visible());
  particle->stopFlights();
}

}  // namespace
}  // namespace pelloria::test
