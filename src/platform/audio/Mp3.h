#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pelloria::platform::mp3 {

// An MP3 file decoded with libmpg123 alone into the mixer's format (16-bit stereo at
// AudioDevice::RATE). Safe on any thread, unlike the mixer's own loading, which shares SDL's
// state with the main thread. Nothing, with `error` set, when the bytes hold no MP3 audio.
std::optional<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace pelloria::platform::mp3
