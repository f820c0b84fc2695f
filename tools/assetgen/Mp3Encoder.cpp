/*
 * Runs a whole mono sample buffer through LAME in one call, flushes the encoder and passes the
 * bytes to writeIfChanged, so an identical result leaves the file alone.
 */
#include "assetgen/Mp3Encoder.h"

#include "assetgen/Synth.h"
#include "assetgen/WriteIfChanged.h"

#include <lame/lame.h>

#include <stdexcept>

namespace pelloria::assetgen {

void writeMp3(const std::string& path, const std::vector<float>& samples, int kbps) {
  lame_global_flags* lame = lame_init();
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_in_samplerate(lame, Synth::kRate);
  lame_set_out_samplerate(lame, Synth::kRate);
  lame_set_brate(lame, kbps);
  lame_set_quality(lame, 5);
  // No Xing header: it would have to be patched in after encoding.
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("cannot set up the MP3 encoder for " + path);
  }
  // LAME's worst case is 1.25 bytes a sample plus 7200; the further 8192 leaves room for the
  // flush. One second, 44100 samples, reserves 70517 bytes.
  std::vector<std::uint8_t> mp3(samples.size() * 5 / 4 + 7200 + 8192);
  int used = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), int(samples.size()),
                                           mp3.data(), int(mp3.size()));
  if (used < 0) {
    lame_close(lame);
    throw std::runtime_error("cannot encode " + path);
  }
  // Frames still buffered in the encoder go right behind the first used bytes.
  used += lame_encode_flush(lame, mp3.data() + used, int(mp3.size()) - used);
  lame_close(lame);
  mp3.resize(std::size_t(used));
  writeIfChanged(path, mp3);
}

}  // namespace pelloria::assetgen
