#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/audio/DecodedSound.h"
#include "platform/events/WeakOwner.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::platform {

namespace {

// SDL_mixer is one per process: the devices of every runtime share it and its channels.
struct Mixer {
  std::mutex opening;  // a window's first open runs on a worker; opens and closes take turns
  int users = 0;
  AudioDevice::Spec spec;
  std::array<bool, AudioDevice::MIXER_CHANNELS> reserved{};
  // Written by the audio thread when the mixer is done with a channel.
  std::array<std::atomic<bool>, AudioDevice::MIXER_CHANNELS> mixing{};
  std::unique_ptr<AudioDevice::Tap> tap;
};

Mixer& mixer() {
  static Mixer instance;
  return instance;
}

void onMixerChannelFinished(int channel) {
  if (channel >= 0 && channel < AudioDevice::MIXER_CHANNELS) mixer().mixing[channel] = false;
}

void onPostMix(void* tap, Uint8* stream, int length) {
  (*static_cast<AudioDevice::Tap*>(tap))(
      std::span<const std::int16_t>(reinterpret_cast<const std::int16_t*>(stream), length / 2));
}

// SDL reads its hints without a lock, so only the main thread sets the driver's.
void preferDummyDriver() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }

bool openMixer(const std::string& fallbackReason) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // A fixed format, so decoded sounds and the post-mix tap need no conversion of their own.
  if (Mix_OpenAudioDevice(AudioDevice::RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(AudioDevice::MIXER_CHANNELS);
  Mix_ChannelFinished(onMixerChannelFinished);
  Mixer& state = mixer();
  Uint16 format = 0;
  Mix_QuerySpec(&state.spec.rate, &format, &state.spec.channels);
  state.spec.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
  state.spec.mixerChannels = AudioDevice::MIXER_CHANNELS;
  state.spec.fallbackReason = fallbackReason;
  state.reserved.fill(false);
  return true;
}

// One more user of the mixer, opening it on the hinted driver for the first.
bool useMixer(std::string& error, const std::string& fallbackReason = {}) {
  Mixer& state = mixer();
  std::lock_guard lock(state.opening);
  if (state.users == 0 && !openMixer(fallbackReason)) {
    error = SDL_GetError();
    return false;
  }
  ++state.users;
  return true;
}

void releaseMixer() {
  Mixer& state = mixer();
  std::lock_guard lock(state.opening);
  if (--state.users > 0) return;
  Mix_SetPostMix(nullptr, nullptr);
  state.tap.reset();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

// A worker's open of the default driver, handed to the main thread; let go unclaimed, it
// releases the mixer there.
class AudioAttempt {
 public:
  using HandOver = std::function<void(AudioAttempt&)>;

  AudioAttempt() = default;
  AudioAttempt(const AudioAttempt&) = delete;
  AudioAttempt& operator=(const AudioAttempt&) = delete;
  ~AudioAttempt() {
    if (opened) releaseMixer();
  }

  void run() { opened = useMixer(error); }  // on a worker
  // On the main thread, once the work is back: the open that took it meanwhile hears now.
  void end() {
    _ended = true;
    if (const HandOver then = std::exchange(_then, {})) then(*this);
  }
  bool ended() const { return _ended; }
  // Only before the end. Takes no reference to the attempt, which owns it.
  void whenEnded(HandOver then) { _then = std::move(then); }

  bool opened = false;
  std::string error;

 private:
  bool _ended = false;
  HandOver _then;
};

std::shared_ptr<AudioDevice> AudioDevice::open(std::shared_ptr<IRuntime> runtime, bool dummyDriver,
                                               std::string& error) {
  if (dummyDriver) preferDummyDriver();
  if (useMixer(error)) return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(runtime)));
  if (dummyDriver) return nullptr;
  return openDummy(std::move(runtime), error);
}

std::shared_ptr<AudioDevice> AudioDevice::openDummy(std::shared_ptr<IRuntime> runtime, std::string& error) {
  const std::string reason = error;
  preferDummyDriver();
  if (!useMixer(error, reason)) return nullptr;
  error.clear();
  return std::shared_ptr<AudioDevice>(new AudioDevice(std::move(runtime)));
}

void AudioDevice::openInBackground(const std::shared_ptr<IRuntime>& runtime, bool dummyDriver, Opened opened,
                                   std::weak_ptr<const void> owner) {
  const std::weak_ptr<IRuntime> weakRuntime = runtime;
  AudioAttempt::HandOver handOver = [weakRuntime, dummyDriver, opened = std::move(opened)](AudioAttempt& attempt) {
    std::string error = attempt.error;
    std::shared_ptr<AudioDevice> device;
    if (attempt.opened) {
      attempt.opened = false;  // the device holds the mixer now
      device = std::shared_ptr<AudioDevice>(new AudioDevice(weakRuntime.lock()));
    } else {
      device = dummyDriver ? open(weakRuntime.lock(), true, error) : openDummy(weakRuntime.lock(), error);
    }
    opened(std::move(device), error);
  };
  // The dummy driver opens at once; only a real one makes SDL search for a device.
  std::shared_ptr<AudioAttempt> attempt = dummyDriver ? nullptr : runtime->takeAudioAttempt();
  if (attempt && !attempt->ended()) {
    // Heard when the attempt's own work is back, so no worker waits for it meanwhile.
    attempt->whenEnded([owner = WeakOwner(std::move(owner)), handOver = std::move(handOver)](AudioAttempt& ended) {
      if (owner.gone()) return;
      const auto held = owner.hold();
      handOver(ended);
    });
    return;
  }
  std::function<void()> work = [] {};
  if (!attempt) {
    attempt = std::make_shared<AudioAttempt>();
    if (!dummyDriver) work = [attempt] { attempt->run(); };
  }
  runtime->runInBackground(
      std::move(work), [attempt, handOver = std::move(handOver)] { handOver(*attempt); }, std::move(owner));
}

void AudioDevice::beginAttempt(IRuntime& runtime) {
  auto attempt = std::make_shared<AudioAttempt>();
  runtime.runInBackground([attempt] { attempt->run(); }, [attempt] { attempt->end(); });
  runtime.keepAudioAttempt(std::move(attempt));
}

AudioDevice::AudioDevice(std::shared_ptr<IRuntime> runtime) : _runtime(std::move(runtime)) {}

AudioDevice::~AudioDevice() { releaseMixer(); }

const AudioDevice::Spec& AudioDevice::spec() const { return mixer().spec; }

std::shared_ptr<DecodedSound> AudioDevice::decodePcm(std::span<const std::uint8_t> samples, std::size_t frames,
                                                     SampleFormat format, bool stereo, int rate, std::string& error) {
  const int channels = stereo ? 2 : 1;
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * (format == SampleFormat::Int16 ? 2 : 4);
  const std::size_t length = std::min(samples.size() / frameBytes, frames) * frameBytes;
  SDL_AudioCVT convert;
  const Spec& target = spec();
  if (rate <= 0 || length > static_cast<std::size_t>(INT32_MAX / 64) ||
      SDL_BuildAudioCVT(&convert, format == SampleFormat::Int16 ? AUDIO_S16LSB : AUDIO_F32LSB, channels, rate,
                        AUDIO_S16SYS, target.channels, target.rate) < 0) {
    error = rate <= 0 ? "no sample rate" : SDL_GetError();
    return nullptr;
  }
  std::vector<std::uint8_t> buffer(length * convert.len_mult);
  std::copy(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(length), buffer.begin());
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  buffer.resize(convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length);
  return std::make_shared<DecodedSound>(shared_from_this(), std::move(buffer));
}

int AudioDevice::freeChannels() const {
  const Mixer& state = mixer();
  int free = 0;
  for (int i = 0; i < MIXER_CHANNELS; ++i) free += !state.reserved[i] && !state.mixing[i];
  return free;
}

void AudioDevice::setPostMixTap(Tap tap) {
  Mixer& state = mixer();
  Mix_SetPostMix(nullptr, nullptr);  // the audio thread lets go of the old tap before it is freed
  state.tap = tap ? std::make_unique<Tap>(std::move(tap)) : nullptr;
  if (state.tap) Mix_SetPostMix(onPostMix, state.tap.get());
}

int AudioDevice::reserveChannel(bool kept) {
  Mixer& state = mixer();
  // The held-back channels come first, so a kept play leaves the others to everyone else.
  for (int i = kept ? 0 : KEPT_CHANNELS; i < MIXER_CHANNELS; ++i) {
    if (state.reserved[i] || state.mixing[i]) continue;
    state.reserved[i] = true;
    state.mixing[i] = true;
    return i;
  }
  return -1;
}

void AudioDevice::releaseChannel(int channel) {
  Mix_HaltChannel(channel);
  Mixer& state = mixer();
  state.mixing[channel] = false;
  state.reserved[channel] = false;
}

}  // namespace pelloria::platform
