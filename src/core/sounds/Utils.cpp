/*
 * Parses WAV files into playable sample data and holds small helpers for sound ids and channel
 * limits. WAV parsing walks the RIFF chunks in order: the format chunk must be accepted before the
 * data chunk is copied out, and a failure is reported through the returned record's error. The
 * other helpers are independent of it: they derive an id from a path, split a group id and pick
 * the channel to give up.
 */
#include "core/sounds/Utils.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "core/common/StringUtility.h"
#include "core/sounds/ISoundClipChannel.h"
#include "core/sounds/PlaybacksBehavior.h"

namespace pelloria {

namespace {

// Little-endian reads that never pass the end of the bytes.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::size_t remaining() const { return _bytes.size() - _at; }
  bool skip(std::size_t count) {
    if (count > remaining()) return false;
    _at += count;
    return true;
  }
  // Only skip checks the length itself; before read, tag or take the caller must have compared the
  // count with remaining().
  std::uint32_t read(int size) {
    std::uint32_t value = 0;
    // The first byte is the lowest: 0x44 0xAC 0x00 0x00 gives 0xAC44, which is 44100.
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(_bytes[_at + i]) << (8 * i);
    _at += size;
    return value;
  }
  std::string tag() {
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), 4);
    _at += 4;
    return text;
  }
  std::span<const std::uint8_t> take(std::size_t count) {
    const auto part = _bytes.subspan(_at, count);
    _at += count;
    return part;
  }

 private:
  std::span<const std::uint8_t> _bytes;
  std::size_t _at = 0;
};

constexpr std::uint32_t FORMAT_PCM = 1;
constexpr std::uint32_t FORMAT_FLOAT = 3;
constexpr std::uint32_t FORMAT_EXTENSIBLE = 0xFFFE;

// Reads the "fmt " body into the record; false, with the reason set, for samples we cannot play.
bool readFormat(Reader body, Wav& wav) {
  // The fixed fields read below take 2 + 2 + 4 + 6 + 2 = 16 bytes, so this one check covers them
  // all.
  if (body.remaining() < 16) {
    wav.setError("its \"fmt \" chunk is too short");
    return false;
  }
  std::uint32_t tag = body.read(2);
  const std::uint32_t channels = body.read(2);
  const std::uint32_t rate = body.read(4);
  body.skip(6);  // byte rate and the stated block alignment, which the reader works out itself
  const std::uint32_t bits = body.read(2);
  // The 8 skipped bytes are the extension size, valid bits and channel mask. If the chunk ends too
  // early, the tag stays extensible and is rejected below.
  if (tag == FORMAT_EXTENSIBLE && body.skip(8) && body.remaining() >= 2) tag = body.read(2);  // the sub-format's tag
  // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4. Fewer than 8 bits in
  // total round down to 0 and are refused.
  const int blockAlign = static_cast<int>(channels * bits / 8);
  if (channels == 0 || rate == 0 || blockAlign == 0) {
    wav.setError("it has no channels, rate or sample size");
    return false;
  }
  const bool int16 = tag == FORMAT_PCM && bits == 16;
  const bool float32 = tag == FORMAT_FLOAT && bits == 32;
  if (!(int16 || float32) || channels > 2) {
    wav.setError("its samples (" + std::to_string(bits) + " bits, format " + std::to_string(tag) + ", " +
                 std::to_string(channels) + " channels) are not 16-bit integers or 32-bit floats in mono or stereo");
    return false;
  }
  wav.setFormat(int16 ? platform::SampleFormat::Int16 : platform::SampleFormat::Float32);
  wav.setStereo(channels == 2);
  // Clamped so that a huge rate can't turn negative in the cast.
  wav.setSamplesPerSec(static_cast<int>(std::min<std::uint32_t>(rate, INT32_MAX)));
  wav.setBlockAlign(blockAlign);
  return true;
}

Wav readWav(std::span<const std::uint8_t> bytes) {
  Wav wav;
  Reader reader(bytes);
  // The length test comes first because the two tags and the skipped size need 12 bytes. The RIFF
  // size itself is not compared with the file's length.
  if (reader.remaining() < 12 || reader.tag() != "RIFF" || !reader.skip(4) || reader.tag() != "WAVE") {
    wav.setError("it is no RIFF WAVE file");
    return wav;
  }
  bool haveFormat = false;
  while (reader.remaining() >= 8) {
    const std::string id = reader.tag();
    const std::uint32_t size = reader.read(4);
    // Guards the take below, which doesn't check its count.
    if (size > reader.remaining()) {
      wav.setError("its \"" + id + "\" chunk runs past the end of the file");
      return wav;
    }
    const auto body = reader.take(size);
    // Chunks start on even offsets, so a 5-byte body occupies 6 bytes.
    if (size % 2 == 1) reader.skip(1);  // pad byte; a file may end without it
    if (id == "fmt ") {
      if (!readFormat(Reader(body), wav)) return wav;
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        wav.setError("it has no \"fmt \" chunk before its samples");
        return wav;
      }
      // Copied because body is only a view of the caller's bytes, which parseWavSound empties.
      // Parsing stops at the first data chunk; later chunks are ignored.
      wav.setData(std::vector<std::uint8_t>(body.begin(), body.end()));
      return wav;
    }
  }
  wav.setError(haveFormat ? "it has no \"data\" chunk" : "it has no \"fmt \" chunk");
  return wav;
}

// A letter, digit, "_", white space or "-": what an id made from a file name consists of.
bool isNameCharacter(char c) {
  // The character functions are undefined for negative values, which a plain char may hold for
  // non-ASCII bytes.
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || c == '-' || std::isspace(byte);
}

}  // namespace

// One pass each way instead of a backtracking pattern: paths come from asset lists.
std::optional<std::string> Utils::getAssetNameFromUrl(const std::string& path) {
  // For example, "sounds/click%201.mp3" becomes "sounds/click 1.mp3" and yields "click 1"; the run
  // ends at the dot.
  const std::string spaced = StringUtility::replace(path, "%20", " ");
  const auto runStart = [&]() -> std::optional<std::size_t> {
    // Right after the last separator whose next character can start a run...
    for (std::size_t k = spaced.find_last_of("/\\"); k != std::string::npos; k = spaced.find_last_of("/\\", k - 1)) {
      if (k + 1 < spaced.size() && isNameCharacter(spaced[k + 1])) return k + 1;
      // Without this stop, k - 1 would wrap round to npos and the search would start again from
      // the end.
      if (k == 0) break;
    }
    // ...else the path's first run.
    const auto first = std::find_if(spaced.begin(), spaced.end(), isNameCharacter);
    if (first == spaced.end()) return std::nullopt;
    return static_cast<std::size_t>(first - spaced.begin());
  }();
  if (!runStart) return std::nullopt;
  const auto begin = spaced.begin() + static_cast<std::ptrdiff_t>(*runStart);
  return std::string(begin, std::find_if_not(begin, spaced.end(), isNameCharacter));
}

std::shared_ptr<ISoundClipChannel> Utils::stealChannel(const std::vector<std::shared_ptr<ISoundClipChannel>>& channels,
                                                       const std::string& policy) {
  // Each policy: the measure, and whether a later channel wins a tie.
  double (*measure)(const ISoundClipChannel&) = nullptr;
  // On equal values STEAL_OLDEST and STEAL_QUIETEST take the later channel, STEAL_NEWEST the
  // earlier. Positions 3, 5, 5 make the third channel the oldest; 2, 2, 5 make the first the
  // newest.
  bool greatest = true;
  bool lastWinsTie = true;
  if (policy == PlaybacksBehavior::STEAL_OLDEST) {
    measure = [](const ISoundClipChannel& channel) { return channel.position(); };
  } else if (policy == PlaybacksBehavior::STEAL_NEWEST) {
    measure = [](const ISoundClipChannel& channel) { return channel.position(); };
    greatest = false;
    lastWinsTie = false;
  } else if (policy == PlaybacksBehavior::STEAL_QUIETEST) {
    measure = [](const ISoundClipChannel& channel) { return channel.volume(); };
    greatest = false;
  } else {
    // An unknown policy steals nothing; an empty channel list gives null as well.
    return nullptr;
  }
  std::shared_ptr<ISoundClipChannel> victim;
  double best = 0;
  for (const auto& channel : channels) {
    const double value = measure(*channel);
    const bool better = greatest ? value > best : value < best;
    // The first channel is accepted whatever its value, so the initial best of 0 never competes.
    if (!victim || better || (value == best && lastWinsTie)) {
      victim = channel;
      best = value;
    }
  }
  return victim;
}

std::optional<std::pair<std::string, std::string>> Utils::getMultiSoundName(const std::string& id) {
  // Splits at the last "#": "a#b#c" gives group "a#b" and member "c". Either part may be empty.
  const auto hash = id.rfind('#');
  if (hash == std::string::npos) return std::nullopt;
  return std::make_pair(id.substr(0, hash), id.substr(hash + 1));
}

Wav Utils::parseWavSound(std::vector<std::uint8_t>& bytes) {
  Wav wav = readWav(bytes);
  // The caller's buffer is emptied even when parsing failed. Clearing alone would keep the
  // capacity, so shrinking asks for the memory back too.
  bytes.clear();
  bytes.shrink_to_fit();
  return wav;
}

}  // namespace pelloria
