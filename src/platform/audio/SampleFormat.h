#pragma once

namespace pelloria::platform {

// The PCM sample kinds the audio device takes: little-endian 16-bit signed integers or 32-bit floats.
enum class SampleFormat { Int16, Float32 };

}  // namespace pelloria::platform
