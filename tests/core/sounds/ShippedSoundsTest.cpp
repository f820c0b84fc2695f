/*
 * Plays the game's real sound list and MP3 files from the built application folder, so the build
 * must have generated them first. The tests check that the listed sounds decode, that the
 * project's decoder agrees with SDL_mixer's even while workers and the main thread are both busy,
 * and that volumes, muting, repeats and channel limits hold for the real list. Most steps go
 * through the shared manager; only the decoder test starts threads of its own.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ManagerFixture.h"
#include "core/sounds/ISoundClip.h"
#include "core/sounds/SoundClip.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/Mp3.h"
#include "support/ShippedSounds.h"

namespace pelloria {
namespace {

// What the mixer's own loading makes of a file, on this thread.
std::vector<std::uint8_t> mixersDecoding(const std::vector<std::uint8_t>& file) {
  // The closing 1 lets the mixer free the stream it reads from. The stream only points into the
  // file's bytes, so these must stay alive through the call. The samples are copied out before the
  // chunk that owns them is freed.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!chunk) return {};
  std::vector<std::uint8_t> samples(chunk->abuf, chunk->abuf + chunk->alen);
  Mix_FreeChunk(chunk);
  return samples;
}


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

// The mixer's loading shares SDL's state with the main thread, so the workers decode with
// libmpg123 alone; the two must agree. Workers decode again and again while this thread plays
// and sets hints, as the start-up does beside the decoding.
TEST_F(ShippedSounds, WorkersDecodeWhatTheMixerWouldWhileTheMainThreadUsesIt) {
  const auto files = test::shippedSoundFiles(folder);
  ASSERT_EQ(files.size(), 31u);
  std::vector<std::vector<std::uint8_t>> expected;
  for (const auto& file : files) {
    std::string error;
    const auto ours = platform::mp3::decode(file, error);
    ASSERT_TRUE(ours) << error;
    // The single-threaded result, once compared with the mixer's, is what the workers must later
    // reproduce byte for byte.
    expected.push_back(*ours);
    const auto theirs = mixersDecoding(file);
    ASSERT_FALSE(theirs.empty()) << Mix_GetError();
    // A frame of 1152 samples at 4 bytes each, two channels of 16 bits, makes 4608 bytes. The two
    // decoders may differ by that much in length.
    EXPECT_NEAR(static_cast<double>(ours->size()), static_cast<double>(theirs.size()), 1152 * 4) << "one frame at most";
    int worst = 0;
    // Each step of two bytes is one 16-bit sample with its low byte first: 34 12 reads as 0x1234.
    // Testing i + 1 keeps the high byte inside the shorter of the two buffers.
    for (std::size_t i = 0; i + 1 < std::min(ours->size(), theirs.size()); i += 2) {
      const auto sample = [](const std::vector<std::uint8_t>& s, std::size_t at) {
        return static_cast<std::int16_t>(s[at] | (s[at + 1] << 8));
      };
      worst = std::max(worst, std::abs(sample(*ours, i) - sample(theirs, i)));
    }
    EXPECT_LE(worst, 2) << "the mixer converts through floats";
  }
  // Both numbers are changed by several threads at once, so they are atomic. The second counts the
  // workers still decoding and ends the main thread's loop at zero.
  std::atomic<int> mismatches = 0, running = 3;
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w)
    workers.emplace_back([&] {
      for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < files.size(); ++i) {
          std::string error;
          const auto samples = platform::mp3::decode(files[i], error);
          if (!samples || *samples != expected[i]) ++mismatches;
        }
      --running;
    });
  for (int i = 0; running > 0; ++i) {
    // The number is taken modulo 64, so the same 64 hints are set over and over instead of a new
    // one on each pass.
    SDL_SetHint(("PELLORIA_TEST_HINT_" + std::to_string(i % 64)).c_str(), std::to_string(i).c_str());
    manager->playSound("TileMerge");
    manager->stopSound("TileMerge");
  }
  // A worker lowers the count just before it ends, so zero does not mean that its thread is
  // finished. Destroying a thread that was not joined would end the program.
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(mismatches, 0);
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
  // The clip keeps the 2 it was asked for, and only its channel is held to 1.
  const auto loud = manager->playSound("TileSwap", 0, 2);
  EXPECT_DOUBLE_EQ(loud->volume(), 2);
  EXPECT_DOUBLE_EQ(loud->channel()->volume(), 1);
}

TEST_F(ShippedSounds, ThePartyTrackPlaysOnceAndMutingEffectsSilencesTheMusic) {
  int completes = 0;
  // The fourth argument sets the repeats: -2 gives one pass and -1 goes on without end.
  const auto party = manager->playSound("PartyMusic", 0, -1, -2, 0, [&completes] { ++completes; });
  const auto game = manager->playSound("Untitled1050", 0, -1, -1);
  // Both tracks are of type 0, the effects, so muting that type silences them while type -1 stays
  // unmuted. Muting only sets the volume to zero: the party track still runs to its end and calls
  // back.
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
  // With these ten there are 29 effects, which is the list of 31 without its two music tracks.
  for (int i = 1; i <= 10; ++i) effects.push_back("sfx_tile_match" + std::to_string(i));
  for (int round = 0; round < 3; ++round) {
    // Forty plays over 29 effects start 11 of them twice, all before the clock is moved on. Each
    // round begins one effect further along.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(manager->playSound(effects[(i + round) % effects.size()])) << i;
    manager->pauseAllSounds();
    manager->resumeAllSounds();
    advance(30);
  }
  // A clip can be without a channel, so getting one back from playSound is not proof enough; the
  // trace is searched as well.
  for (const auto& line : trace.lines) EXPECT_EQ(line.find("Failed to create channel"), std::string::npos) << line;
  EXPECT_TRUE(track->channel());
}

}  // namespace
}  // namespace pelloria
