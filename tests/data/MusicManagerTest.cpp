/*
 * Drives the music hooks of the game's screens against a real sound manager and reads the outcome
 * from the clips' channels. The fixture writes short WAV files, loads them and passes the music
 * manager a getter for the sound manager. Tests call hooks in the order a player would cause them,
 * move time with advance(), then compare channel counts and positions in milliseconds. Position
 * tells a resumed track from a restarted one, so the waits stay below the game track's 5000 ms,
 * except where it is paused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/sounds/ManagerFixture.h"
#include "core/sounds/SoundClip.h"
#include "data/MusicManager.h"

namespace pelloria {
namespace {

// The music manager over the real sound manager, with two tones standing in for the tracks.
class Music : public test::ManagerFixture {
 protected:
  // The WAV files must exist before initialize(), because the configuration preloads them by path.
  void SetUp() override {
    ManagerFixture::SetUp();
    writeWav("m/Untitled1050.wav", 5000);
    writeWav("m/PartyMusic.wav", 1000);
    writeWav("m/Fx.wav", 5000);
    initialize(R"(<sounds><sound path="m/Untitled1050.wav" preload="1" volume="1"/>
        <sound path="m/PartyMusic.wav" preload="1" volume="1"/><sound path="m/Fx.wav" preload="1"/></sounds>)");
    // The getter reads the manager member at the time of the call, so the music manager holds no
    // sound manager of its own here.
    music = std::make_shared<MusicManager>([this] { return manager; });
  }
  // The cast is unchecked and the result is used at once, so the id must be registered when this
  // is called.
  std::shared_ptr<SoundClip> clip(const char* id) { return std::static_pointer_cast<SoundClip>(manager->getSound(id)); }
  int playing(const char* id) { return clip(id)->numChannels(); }
  // Needs a game track that has already started: front() on an empty channel list is undefined.
  std::shared_ptr<ISoundClipChannel> gameTrack() { return clip(MusicManager::GAME_MUSIC_NAME)->channels().front(); }

  std::shared_ptr<MusicManager> music;
};

TEST_F(Music, EveryScreenResumesTheOneGameTrackWithoutRestartingIt) {
  music->onIntroPanelOpened();
  ASSERT_EQ(playing(MusicManager::GAME_MUSIC_NAME), 1);
  const auto track = gameTrack();
  EXPECT_EQ(track->numLoops(), -1) << "an effects sound plays once unless told to loop";
  advance(400);
  music->onLevelSelectPanelOpened();
  advance(400);
  music->onGamePanelOpened();
  EXPECT_EQ(playing(MusicManager::GAME_MUSIC_NAME), 1);
  EXPECT_EQ(gameTrack(), track);
  // Two waits of 400 ms make 800; a restart at the last hook would read about 0.
  EXPECT_NEAR(track->position(), 800, 40) << "it played on from the start";
}

TEST_F(Music, PauseAndUnpauseContinueFromTheSamePosition) {
  music->onGamePanelOpened();
  advance(600);
  music->onGamePaused();
  const double paused = gameTrack()->position();
  advance(1000);
  EXPECT_DOUBLE_EQ(gameTrack()->position(), paused);
  music->onGameUnpaused();
  advance(200);
  EXPECT_NEAR(gameTrack()->position(), paused + 200, 40);
}

TEST_F(Music, AWinPlaysThePartyOnceThenTheGameTrackGoesOnWhereItPaused) {
  music->onGamePanelOpened();
  advance(500);
  music->onGameWin();
  const double paused = gameTrack()->position();
  EXPECT_EQ(playing(MusicManager::PARTY_MUSIC_NAME), 1);
  EXPECT_EQ(clip(MusicManager::PARTY_MUSIC_NAME)->channels().front()->numLoops(), 0);
  // The party lasts 1000 ms, so its end falls inside this wait and the game track resumes up to 50
  // ms before the wait is over. After 300 ms more it may stand near paused + 350, hence the wider
  // tolerance of 80.
  advance(clip(MusicManager::PARTY_MUSIC_NAME)->length() + 50);
  EXPECT_EQ(playing(MusicManager::PARTY_MUSIC_NAME), 0);
  music->onGameFullyEnded();
  advance(300);
  EXPECT_NEAR(gameTrack()->position(), paused + 300, 80) << "resumed by the party's end, not restarted";
}

TEST_F(Music, LeavingDuringThePartyStopsItAtOnceAndItsEndNeverComes) {
  music->onGamePanelOpened();
  music->onGameWin();
  music->onGameWin();
  EXPECT_EQ(playing(MusicManager::PARTY_MUSIC_NAME), 1) << "a second win replaces the party";
  advance(200);
  music->onLevelSelectPanelOpened();
  EXPECT_EQ(playing(MusicManager::PARTY_MUSIC_NAME), 0);
  const double position = gameTrack()->position();
  music->onGamePaused();
  // Twice the party's length, so an end callback still pending would have fired by now.
  advance(2000);
  EXPECT_DOUBLE_EQ(gameTrack()->position(), position) << "no late party end resumes the paused track";
}

// An effect without a mixer limit of its own may try for every channel: the ones kept for the
// tracks stay theirs, also when every sound is paused and resumed (effects first, by id).
TEST_F(Music, NoBurstOfEffectsTakesTheTracksChannelNotOverAPauseEither) {
  music->onGamePanelOpened();
  advance(300);
  // The returned channels are held here because the clip drops those without a mixer channel, and
  // heard() must still be able to ask them.
  std::vector<std::shared_ptr<ISoundClipChannel>> effects;
  for (int i = 0; i < 40; ++i) effects.push_back(manager->playSound("Fx"));
  constexpr int OPEN = platform::AudioDevice::MIXER_CHANNELS - platform::AudioDevice::KEPT_CHANNELS;
  const auto heard = [&effects] {
    return std::count_if(effects.begin(), effects.end(), [](const auto& effect) { return effect->channel() != nullptr; });
  };
  EXPECT_EQ(heard(), OPEN);
  EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "sound Failed to create channel Fx"), 40 - OPEN);
  EXPECT_EQ(playing("Fx"), OPEN) << "the effects that found no channel are dropped";
  manager->pauseAllSounds();
  const double paused = gameTrack()->position();
  advance(500);
  manager->resumeAllSounds();
  ASSERT_TRUE(gameTrack()->channel()) << "the game track plays on";
  EXPECT_EQ(heard(), OPEN) << "a dropped effect stays dropped";
  advance(200);
  EXPECT_NEAR(gameTrack()->position(), paused + 200, 40);
  music->onGameWin();
  EXPECT_TRUE(clip(MusicManager::PARTY_MUSIC_NAME)->channels().front()->channel()) << "the party finds one too";
  EXPECT_FALSE(trace.contains("sound Failed to create channel Untitled1050"));
  EXPECT_FALSE(trace.contains("sound Failed to create channel PartyMusic"));
}

TEST_F(Music, WithoutAChannelTheNextHookTriesAgain) {
  manager->removeSound(MusicManager::GAME_MUSIC_NAME);
  music->onGamePaused();
  music->onGameWin();
  music->onIntroPanelOpened();
  // Adding the sound starts nothing by itself; the count stays 0 until the next hook.
  manager->addSoundWithoutParams(tone(3000), MusicManager::GAME_MUSIC_NAME);
  EXPECT_EQ(playing(MusicManager::GAME_MUSIC_NAME), 0);
  music->onLevelSelectPanelOpened();
  EXPECT_EQ(playing(MusicManager::GAME_MUSIC_NAME), 1);
}

TEST_F(Music, NoSoundManagerMeansNoMusicAndNoFault) {
  MusicManager silent([] { return std::shared_ptr<ISoundManager>(); });
  silent.onIntroPanelOpened();
  silent.onGameWin();
  silent.onGamePaused();
  // Asks the fixture's own manager, which the silent one must not have reached.
  EXPECT_EQ(playing(MusicManager::GAME_MUSIC_NAME), 0);
}

}  // namespace
}  // namespace pelloria
