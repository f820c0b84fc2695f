/*
 * Plays one decoded sound on one mixer channel and keeps time by the runtime's clock instead of
 * asking the mixer. The chunk points straight into the sound's samples, so the shared sound must
 * live as long as the channel. stop(), the end timer and the destructor all give the mixer channel
 * back through release(), but only the timer's reachEnd() calls the end callback.
 */
#include "platform/audio/AudioChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/tween/RecyclingAllocator.h"

namespace pelloria::platform {

namespace {
constexpr const char* VOLUME = "volume";

// The mixer's volume steps and the left and right gains of a pan, the centre at full gain.
int mixerVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }
Uint8 gain(double side) { return static_cast<Uint8>(std::lround(std::clamp(side, 0.0, 1.0) * 255)); }
}  // namespace

AudioChannel::AudioChannel(std::shared_ptr<DecodedSound> sound, int mixerChannel, double positionMs)
    : _sound(std::move(sound)),
      _chunk(makeRecycled<Mix_Chunk>()),
      _mixerChannel(mixerChannel),
      _startPosition(std::clamp(std::isnan(positionMs) ? 0.0 : positionMs, 0.0, _sound->length())) {}

AudioChannel::~AudioChannel() { release(); }

void AudioChannel::start(double volume, double pan) {
  IRuntime& runtime = _sound->_device->runtime();
  const std::size_t frameBytes = 4;  // the mixer's 16-bit stereo
  const double length = _sound->length();
  // Cut down to whole frames so that left and right stay aligned: 250 ms into 1000 ms of 176400
  // bytes is frame 11025, byte 44100. A sound without length starts at 0, which avoids the
  // division.
  const auto offset = length > 0 ? static_cast<std::size_t>(_startPosition / length * (_sound->_samples.size() / frameBytes)) * frameBytes : 0;
  // Tells SDL_mixer that the chunk does not own its buffer, which belongs to the sound.
  _chunk->allocated = 0;
  _chunk->abuf = _sound->_samples.data() + std::min(offset, _sound->_samples.size());
  _chunk->alen = static_cast<Uint32>(_sound->_samples.size() - std::min(offset, _sound->_samples.size()));
  _chunk->volume = MIX_MAX_VOLUME;
  _startedAt = runtime.now();
  // Volume and pan are set before playback, so the first samples already have them.
  setVolume(volume);
  setPan(pan);
  if (_chunk->alen > 0) Mix_PlayChannel(_mixerChannel, _chunk.get(), 0);
  // The end comes from this timer, so it is reached even when no bytes were left to play.
  _endTimer = runtime.setTimeout(length - _startPosition, [this] { reachEnd(); }, weak_from_this());
}

double AudioChannel::position() const {
  if (!playing()) return _stoppedAt;
  return std::min(_sound->length(), _startPosition + (_sound->_device->runtime().now() - _startedAt));
}

void AudioChannel::stop() {
  if (!playing()) return;
  // Read before release(), since position() afterwards returns this very field.
  _stoppedAt = position();
  release();
}

void AudioChannel::setVolume(double volume) {
  _volume = std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0);
  if (playing()) Mix_Volume(_mixerChannel, mixerVolume(_volume));
}

void AudioChannel::setPan(double pan) {
  _pan = std::clamp(std::isnan(pan) ? 0.0 : pan, -1.0, 1.0);
  // A pan of 0.5 gives gains of 128 and 255: the far side drops while the near one is capped at
  // full.
  if (playing()) Mix_SetPanning(_mixerChannel, gain(1 - _pan), gain(1 + _pan));
}

void AudioChannel::setOnEnd(std::function<void()> onEnd, std::weak_ptr<const void> owner) {
  _onEnd = std::move(onEnd);
  _onEndOwner = WeakOwner(std::move(owner));
}

bool AudioChannel::getTweenProperty(std::string_view name, float& value) const {
  if (name != VOLUME) return false;
  value = static_cast<float>(_volume);
  return true;
}

bool AudioChannel::setTweenProperty(std::string_view name, float value) {
  if (name != VOLUME) return false;
  // Goes through setVolume(), so tweened values are clamped and reach the mixer too.
  setVolume(value);
  return true;
}

void AudioChannel::reachEnd() {
  _endTimer = 0;
  _stoppedAt = _sound->length();
  release();
  // Moved out first, so the callback runs at most once and may set a new one while running. The
  // owner is held for the length of the call.
  auto onEnd = std::move(_onEnd);
  if (!onEnd || _onEndOwner.gone()) return;
  const auto keep = _onEndOwner.hold();
  onEnd();
}

void AudioChannel::release() {
  if (_endTimer) _sound->_device->runtime().clearTimer(_endTimer);
  _endTimer = 0;
  // Makes a second release harmless, such as the destructor's after stop().
  if (_mixerChannel < 0) return;
  // Full gain on both sides clears the panning, so the channel's next sound does not inherit it.
  Mix_SetPanning(_mixerChannel, 255, 255);
  _sound->_device->releaseChannel(_mixerChannel);
  _mixerChannel = -1;
}

}  // namespace pelloria::platform
