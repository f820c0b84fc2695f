/*
 * Decodes a whole MP3 held in memory by feeding it to an mpg123 handle once and reading fixed-size
 * blocks until the decoder has no more to give.
 */
#include "platform/audio/Mp3.h"

#include <mpg123.h>

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace pelloria::platform::mp3 {

namespace {
struct Close {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
}  // namespace

std::optional<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> bytes, std::string& error) {
  int status = MPG123_OK;
  const std::unique_ptr<mpg123_handle, Close> handle(mpg123_new(nullptr, &status));
  if (!handle) {
    error = mpg123_plain_strerror(status);
    return std::nullopt;
  }
  mpg123_handle* mp3 = handle.get();
  // One output format: mpg123 itself makes mono stereo and resamples other rates.
  mpg123_param(mp3, MPG123_FLAGS, MPG123_QUIET, 0);
  // Clears every output format the handle accepts by default, so the single one added next is the
  // only choice left.
  mpg123_format_none(mp3);
  mpg123_format(mp3, AudioDevice::RATE, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(mp3) != MPG123_OK || mpg123_feed(mp3, bytes.data(), bytes.size()) != MPG123_OK) {
    error = mpg123_strerror(mp3);
    return std::nullopt;
  }
  std::vector<std::uint8_t> samples;
  std::uint8_t block[16384];
  for (;;) {
    std::size_t done = 0;
    status = mpg123_read(mp3, block, sizeof block, &done);
    // Appended before the status is looked at, since the read that reports the end can still
    // deliver bytes.
    samples.insert(samples.end(), block, block + done);
    // A new format is announced before its samples, so it is no error and reading goes on.
    if (status == MPG123_OK || status == MPG123_NEW_FORMAT) continue;
    if (status == MPG123_NEED_MORE || status == MPG123_DONE) break;  // every byte fed is decoded
    error = mpg123_strerror(mp3);
    return std::nullopt;
  }
  // Input without any MP3 frame also ends in "need more", so only the missing samples tell it
  // apart.
  if (samples.empty()) {
    error = "no MP3 audio";
    return std::nullopt;
  }
  return samples;
}

}  // namespace pelloria::platform::mp3
