#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ManagerFixture.h"
#include "core/sounds/ISoundClip.h"
#include "core/sounds/SoundClip.h"
#include "platform/audio/AudioChannel.h"

namespace pelloria {
namespace {

// The game's own sound list and the MP3s the build generates, in the built application folder.
class ShippedSounds : public test::ManagerFixture {
 protected:
  void SetUp() override {
    start(PELLORIA_BINARY_DIR, false);
    std::ifstream in(folder / "assets/config/sounds.xml");
    std::stringstream text;
    text << in.rdbuf();
    initialize(text.str());
  }
};

TEST_F(ShippedSounds, EveryListedSoundDecodes) {
  EXPECT_EQ(manager->getNumSounds(), 31);
  EXPECT_EQ(manager->getNumSounds(0), 31) << "the music tracks are effects too";
  const auto merge = std::static_pointer_cast<SoundClip>(manager->getSound("TileMerge"));
  ASSERT_TRUE(merge);
  // The recipe renders 450 ms; the encoder adds its frame padding.
  EXPECT_GE(merge->length(), 450);
  EXPECT_LE(merge->length(), 550);
}

TEST_F(ShippedSounds, TheIdsTheListLacksStaySilent) {
  for (const char* id : {"simpleClick", "levelCompleteAppear", "PowerupBombExplosion", "PowerupAdjacentOrBombComboSingle"}) {
    EXPECT_FALSE(manager->playSound(id)) << id;
    EXPECT_TRUE(trace.contains(std::string("Sound Cannot play sound ") + id + ". Sound not found.")) << id;
  }
}

TEST_F(ShippedSounds, PlaysAtTheListsVolumeOrTheCallersClamped) {
  EXPECT_DOUBLE_EQ(manager->playSound("TileMerge")->channel()->volume(), 0.5);
  EXPECT_DOUBLE_EQ(manager->playSound("sfx_tile_match3", 0, 0.13)->channel()->volume(), 0.13);
  const auto loud = manager->playSound("TileSwap", 0, 2);
  EXPECT_DOUBLE_EQ(loud->volume(), 2);
  EXPECT_DOUBLE_EQ(loud->channel()->volume(), 1);
}

TEST_F(ShippedSounds, ThePartyTrackPlaysOnceAndMutingEffectsSilencesTheMusic) {
  int completes = 0;
  const auto party = manager->playSound("PartyMusic", 0, -1, -2, 0, [&completes] { ++completes; });
  const auto game = manager->playSound("Untitled1050", 0, -1, -1);
  manager->muteSoundType(0, true);
  EXPECT_DOUBLE_EQ(party->channel()->volume(), 0);
  EXPECT_DOUBLE_EQ(game->channel()->volume(), 0);
  EXPECT_TRUE(manager->isSoundTypeMuted(0));
  EXPECT_FALSE(manager->isSoundTypeMuted(-1));
  advance(std::static_pointer_cast<SoundClip>(manager->getSound("PartyMusic"))->length() + 100);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(party->channel()) << "one pass only";
  EXPECT_TRUE(game->channel()) << "the game track repeats";
}

// Taps far faster than a player's: the shipped limits leave every effect a channel.
TEST_F(ShippedSounds, ABurstOfEveryEffectFindsChannelsBesideTheKeptTrack) {
  manager->keepChannelFor("Untitled1050");
  const auto track = manager->playSound("Untitled1050", 0, 1, -1);
  std::vector<std::string> effects;
  for (const char* id : {"CoinDrop", "CoinsSpill", "HitDestructibleTile", "HitGlassSpace", "GoalBannerAppear",
                         "GoalBannerDisappear", "TileAppear", "TileGrab", "TileRelease", "sfx_popup_appear",
                         "ButtonClick", "Poof", "PostGameCascadePoof", "Sparkles", "MamaMatch", "TileSwap",
                         "TileSwapFail", "Success", "TileMerge"})
    effects.emplace_back(id);
  for (int i = 1; i <= 10; ++i) effects.push_back("sfx_tile_match" + std::to_string(i));
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(manager->playSound(effects[(i + round) % effects.size()])) << i;
    manager->pauseAllSounds();
    manager->resumeAllSounds();
    advance(30);
  }
  for (const auto& line : trace.lines) EXPECT_EQ(line.find("Failed to create channel"), std::string::npos) << line;
  EXPECT_TRUE(track->channel());
}

}  // namespace
}  // namespace pelloria
