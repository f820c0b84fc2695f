#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/DataUtility.h"
#include "core/sounds/Wav.h"

namespace pelloria {

class ISoundClipChannel;

// The sound system's helpers: ids from paths, group-member ids, the playback limit's victim and
// the WAV reader.
class Utils {
 public:
  static double pan(double position, int width) { return position / width - 0.5; }
  // "assets/sounds/sfx/TileMerge.mp3" gives "TileMerge"; "%20" reads as a blank.
  static std::optional<std::string> getAssetNameFromUrl(const std::string& path);
  // The victim of the playback limit under the policy, or null (no channels, unknown policy).
  static std::shared_ptr<ISoundClipChannel> stealChannel(const std::vector<std::shared_ptr<ISoundClipChannel>>& channels,
                                                         const std::string& policy);
  // "a#b#c" gives {"a#b", "c"}; an id without "#" gives none.
  static std::optional<std::pair<std::string, std::string>> getMultiSoundName(const std::string& id);
  template <class T>
  static std::vector<T> shuffleArray(const std::vector<T>& list, RandomSource& random = RandomSource::standard()) {
    return DataUtility::shuffleArray(list, random);
  }
  // Reads a RIFF WAVE file and empties `bytes`. Only 16-bit integer and 32-bit float samples,
  // mono or stereo, give data; a damaged or unsupported file gives none and says why.
  static Wav parseWavSound(std::vector<std::uint8_t>& bytes);
};

}  // namespace pelloria
