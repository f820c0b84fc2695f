/*
 * Checks the sound list, the files it names and the room the mixer has for them. soundList turns
 * the XML into a map keyed by file name, testing the attributes on the way, and most of the tests
 * walk that map. The music's length is worked out from file size alone, without decoding.
 */
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioDevice.h"

namespace pelloria::content_test {
namespace {

struct Listed {
  std::string path;
  double volume;
  int maxPlaybacks;
};

std::map<std::string, Listed> soundList() {
  std::map<std::string, Listed> sounds;
  const pugi::xml_document doc = loadXml(kAppDir / "assets/config/sounds.xml");
  for (const auto& sound : doc.document_element().children("sound")) {
    EXPECT_STREQ(sound.attribute("preload").value(), "1");
    EXPECT_STREQ(sound.attribute("type").value(), "0");
    EXPECT_TRUE(sound.attribute("id").empty()) << "ids come from the file names";
    const std::string path = sound.attribute("path").value();
    // "assets/sounds/sfx/Poof.mp3" gives the id "Poof". The folder does not count, so equal file
    // names in two folders would clash.
    const std::string id = std::filesystem::path(path).stem().string();
    // Has to come before the assignment, which would silently replace the earlier entry.
    EXPECT_FALSE(sounds.count(id)) << id << " listed twice";
    // A missing volume becomes -1, which no expected volume equals, so the volume test reports it.
    // A missing limit counts as 35 towards the effects' total.
    sounds[id] = {path, sound.attribute("volume").as_double(-1), sound.attribute("maxPlaybacks").as_int(35)};
  }
  return sounds;
}

TEST(Sounds, ListHoldsEveryIdAtItsVolume) {
  std::map<std::string, double> expected = {
      {"Untitled1050", 1}, {"PartyMusic", 1}, {"CoinDrop", 1}, {"CoinsSpill", 1}, {"HitDestructibleTile", 1},
      {"HitGlassSpace", 1}, {"GoalBannerAppear", 1}, {"GoalBannerDisappear", 1}, {"TileAppear", 1},
      {"TileGrab", 1}, {"TileRelease", 1}, {"sfx_popup_appear", 1}, {"ButtonClick", 1}, {"Poof", 0.8},
      {"PostGameCascadePoof", 0.8}, {"Sparkles", 0.8}, {"MamaMatch", 0.7}, {"TileSwap", 0.6},
      {"TileSwapFail", 0.6}, {"Success", 0.5}, {"TileMerge", 0.5}};
  for (int i = 1; i <= 10; ++i) expected["sfx_tile_match" + std::to_string(i)] = 1;
  const auto sounds = soundList();
  // The 21 named sounds and the 10 numbered ones make 31. With each of them looked up below, the
  // count leaves no room for an unexpected id.
  EXPECT_EQ(sounds.size(), 31u);
  for (const auto& [id, volume] : expected) {
    // Stops here on a missing id, as sounds.at would throw.
    ASSERT_TRUE(sounds.count(id)) << id;
    EXPECT_DOUBLE_EQ(sounds.at(id).volume, volume) << id;
    const bool music = id == "Untitled1050" || id == "PartyMusic";
    EXPECT_EQ(sounds.at(id).path, std::string("assets/sounds/") + (music ? "music/" : "sfx/") + id + ".mp3");
  }
  // Played by the game but deliberately silent.
  for (const char* silent : {"simpleClick", "levelCompleteAppear", "PowerupBombExplosion"})
    EXPECT_FALSE(sounds.count(silent)) << silent;
}

// The effects' limits together leave every effect a channel, beside the ones kept for the music.
TEST(Sounds, EffectsLimitsFitTheMixerBesideTheTracks) {
  int effects = 0;
  for (const auto& [id, sound] : soundList()) {
    // A music track may play once at a time and is left out of the sum.
    if (id == "Untitled1050" || id == "PartyMusic") EXPECT_EQ(sound.maxPlaybacks, 1) << id;
    else effects += sound.maxPlaybacks;
  }
  // The worst case is every effect at its limit at once, and that must fit in the channels not
  // kept back.
  EXPECT_LE(effects, platform::AudioDevice::MIXER_CHANNELS - platform::AudioDevice::KEPT_CHANNELS);
}

TEST(Sounds, EveryListedSoundIsAnMp3File) {
  for (const auto& [id, sound] : soundList()) {
    std::ifstream in(kAppDir / sound.path, std::ios::binary);
    ASSERT_TRUE(in) << sound.path;
    // Zeroed, so a file shorter than two bytes fails the check. The mask ignores the lowest bit,
    // which tells whether a checksum follows: FF FA and FF FB both pass, while a leading ID3 tag
    // does not.
    unsigned char head[2] = {};
    in.read(reinterpret_cast<char*>(head), 2);
    // An MPEG-1 layer III frame header starts every file.
    EXPECT_TRUE(head[0] == 0xFF && (head[1] & 0xFE) == 0xFA) << id;
    EXPECT_GT(std::filesystem::file_size(kAppDir / sound.path), 400u) << id;
  }
}

TEST(Sounds, MusicTracksLastHalfAMinuteOrMore) {
  for (const char* track : {"Untitled1050", "PartyMusic"}) {
    const auto bytes = std::filesystem::file_size(kAppDir / "assets/sounds/music" / (std::string(track) + ".mp3"));
    // Eight bits a byte over the bit rate: 360,000 bytes last 30 seconds. This holds only while
    // the rate is constant, so encoding at another rate means changing the number here.
    const double seconds = bytes * 8.0 / 96000;  // encoded at a constant 96 kbit/s
    EXPECT_GE(seconds, 28) << track;
    EXPECT_LE(seconds, 60) << track;
  }
}

}  // namespace
}  // namespace pelloria::content_test
