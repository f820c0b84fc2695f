/*
 * Table-driven checks of three parsing helpers in Utils: asset ids taken from paths, group member
 * ids split in two, and WAV bytes turned into a Wav. Rows pair an input with its expected answer,
 * and the loops print the path or case name so that a failure points to its row. WavBuilder
 * assembles the sound files, with playable and refused layouts in separate tests.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "core/sounds/Utils.h"

namespace pelloria {
namespace {

using test::toneSamples;
using test::WavBuilder;

TEST(SoundUtils, IdsComeFromFileNames) {
  // The id is the last path part up to its first dot or hash, with either slash as separator and
  // %20 decoded. When that part has nothing before its dot, the folder in front supplies the id,
  // so "a/b/.c" gives "b"; with no folder, ".mp3" falls back to "mp3". Input without any usable
  // character gives no value rather than an empty id. The 30000-letter name could exhaust the
  // stack of a matcher that recurses per character.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"assets/sounds/sfx/TileMerge.mp3", "TileMerge"},
      {"assets/sounds/sfx/Coin%20Drop.mp3", "Coin Drop"},
      {"a\\b\\win-sound.wav", "win-sound"},
      {"tile.match.mp3", "tile"},
      {"g#1.mp3", "g"},
      {"x", "x"},
      {".mp3", "mp3"},
      {"a/.mp3", "a"},
      {"", std::nullopt},
      {"...", std::nullopt},
      {"a/b/.c", "b"},
      {"/", std::nullopt},
      {"x/", "x"},
      {std::string(30000, 'a') + ".mp3", std::string(30000, 'a')},
  };
  for (const auto& [path, id] : cases) EXPECT_EQ(Utils::getAssetNameFromUrl(path), id) << path;
}

TEST(SoundUtils, GroupMemberIdsSplitAtTheLastHash) {
  using Split = std::optional<std::pair<std::string, std::string>>;
  // A trailing hash still counts as a split, with an empty second half, while a name without a
  // hash gives no value. Callers can therefore tell the two apart.
  EXPECT_EQ(Utils::getMultiSoundName("drums#2"), Split({"drums", "2"}));
  EXPECT_EQ(Utils::getMultiSoundName("a#b#c"), Split({"a#b", "c"}));
  EXPECT_EQ(Utils::getMultiSoundName("drums#"), Split({"drums", ""}));
  EXPECT_EQ(Utils::getMultiSoundName("drums"), std::nullopt);
}

constexpr int RATE = 8000;

// The expected frames count one sample per channel, so stereo data has half as many frames as
// samples.
struct WavCase {
  const char* name;
  std::vector<std::uint8_t> file;
  std::size_t frames;
  double lengthMs;
  bool stereo;
};

TEST(SoundUtils, WavFilesGiveTheirSamplesAndLength) {
  // 8000 frames * 2 channels * 2 bytes = 32000 bytes. Read as 16-bit mono, the same bytes are
  // 16000 frames and last 2000 ms; as 32-bit float mono, at 4 bytes a frame, they are 8000 frames
  // and 1000 ms again.
  const auto stereoData = toneSamples(RATE, 2);  // 4r bytes
  const auto canonical = WavBuilder().format(1, 2, RATE, 16).chunk("data", stereoData).bytes();
  const std::vector<WavCase> cases = {
      {"canonical 16-bit stereo", canonical, RATE, 1000, true},
      {"the same bytes as mono", WavBuilder().format(1, 1, RATE, 16).chunk("data", stereoData).bytes(), 2 * RATE, 2000,
       false},
      {"an 18-byte fmt chunk", WavBuilder().format(1, 2, RATE, 16, 2).chunk("data", stereoData).bytes(), RATE, 1000, true},
      {"LIST and an odd chunk with its pad byte before data",
       WavBuilder().format(1, 2, RATE, 16).chunk("LIST", {'I', 'N', 'F', 'O'}).chunk("junk", {1, 2, 3}).chunk("data", stereoData).bytes(),
       RATE, 1000, true},
      {"32-bit float mono", WavBuilder().format(3, 1, RATE, 32).chunk("data", stereoData).bytes(), RATE, 1000, false},
  };
  for (const auto& wavCase : cases) {
    // Parsing empties the vector it is given, so each row hands over a copy.
    auto bytes = wavCase.file;
    const Wav wav = Utils::parseWavSound(bytes);
    EXPECT_TRUE(bytes.empty()) << wavCase.name << ": the reader empties the file";
    // A fatal check, because the next line dereferences the samples.
    ASSERT_TRUE(wav.data()) << wavCase.name << ": " << wav.error();
    EXPECT_EQ(wav.data()->size(), stereoData.size()) << wavCase.name;
    EXPECT_EQ(wav.frames(), wavCase.frames) << wavCase.name;
    EXPECT_DOUBLE_EQ(wav.lengthMs(), wavCase.lengthMs) << wavCase.name;
    EXPECT_EQ(wav.stereo(), wavCase.stereo) << wavCase.name;
    EXPECT_EQ(wav.samplesPerSec(), RATE) << wavCase.name;
  }
}

TEST(SoundUtils, WavFilesThatCannotPlayGiveNoSamples) {
  const std::vector<std::uint8_t> data = toneSamples(100);
  // Cutting 10 bytes after the file is built leaves the data chunk's declared size larger than
  // what remains.
  auto truncated = WavBuilder().format(1, 1, RATE, 16).chunk("data", data).bytes();
  truncated.resize(truncated.size() - 10);
  // Width and format tag must fit together: 32 bits are refused under tag 1 although tag 3 accepts
  // them. The LIST size of 0xFFFFFFF0 tests the bounds check, since adding an offset of 16 or more
  // wraps around in 32-bit arithmetic and could make the chunk seem to fit.
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"8-bit samples", WavBuilder().format(1, 1, RATE, 8).chunk("data", data).bytes()},
      {"24-bit samples", WavBuilder().format(1, 1, RATE, 24).chunk("data", data).bytes()},
      {"32-bit integers", WavBuilder().format(1, 1, RATE, 32).chunk("data", data).bytes()},
      {"64-bit floats", WavBuilder().format(3, 1, RATE, 64).chunk("data", data).bytes()},
      {"A-law", WavBuilder().format(6, 1, RATE, 16).chunk("data", data).bytes()},
      {"three channels", WavBuilder().format(1, 3, RATE, 16).chunk("data", data).bytes()},
      {"zero channels", WavBuilder().format(1, 0, RATE, 16).chunk("data", data).bytes()},
      {"zero rate", WavBuilder().format(1, 1, 0, 16).chunk("data", data).bytes()},
      {"zero bits", WavBuilder().format(1, 1, RATE, 0).chunk("data", data).bytes()},
      {"a data chunk past the end", truncated},
      {"a LIST chunk past the end", WavBuilder().format(1, 1, RATE, 16).chunk("LIST", {}, 0xFFFFFFF0u).bytes()},
      {"no fmt chunk", WavBuilder().chunk("data", data).bytes()},
      {"a short fmt chunk", WavBuilder().chunk("fmt ", {1, 0, 1, 0}).chunk("data", data).bytes()},
      {"no data chunk", WavBuilder().format(1, 1, RATE, 16).bytes()},
      {"no RIFF header", data},
      {"nothing", {}},
  };
  for (const auto& [name, file] : cases) {
    auto bytes = file;
    const Wav wav = Utils::parseWavSound(bytes);
    EXPECT_FALSE(wav.data()) << name;
    // A refused file must carry a reason as well as lacking samples, and its length reads as 0.
    EXPECT_FALSE(wav.error().empty()) << name;
    EXPECT_EQ(wav.lengthMs(), 0) << name;
  }
}

}  // namespace
}  // namespace pelloria
