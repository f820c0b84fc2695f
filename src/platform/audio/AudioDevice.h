#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/SampleFormat.h"

namespace pelloria::platform {

class AudioAttempt;
class DecodedSound;
class IRuntime;

// The sound output over SDL_mixer. Every device of the process shares one mixer with a fixed
// number of channels; a play takes a free one or gets none. Positions and ends of passes follow
// the runtime's clock, so virtual time drives them; the mixer's audio thread only tells a mixer
// channel that it has finished with it.
class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
 public:
  static constexpr int MIXER_CHANNELS = 32;
  // Held back for kept plays (the game and party tracks): however many effects start at once,
  // a kept play, also one resumed after a pause, finds a channel. Other plays take the rest.
  static constexpr int KEPT_CHANNELS = 2;
  static constexpr int RATE = 44100;

  struct Spec {
    std::string driver;
    int rate = 0;
    int channels = 0;
    int mixerChannels = 0;
    std::string fallbackReason;  // why the default driver did not open, when the dummy one stands in
  };

  // Opens the mixer on SDL's dummy driver when `dummyDriver` (tests, headless runs), else on the
  // default driver, falling back to the dummy one where no device opens. Null, with `error`
  // set, when not even the dummy driver opens.
  static std::shared_ptr<AudioDevice> open(std::shared_ptr<IRuntime> runtime, bool dummyDriver, std::string& error);
  // The same, without the wait: SDL may take a few hundred ms to find that a machine has no
  // sound device, so a real driver is tried on the runtime's worker pool. `opened` gets the
  // device (null, with the error, when none opens) on the main thread in a later frame; with
  // an owner it is dropped unheard once the owner is gone, and the mixer closed again.
  using Opened = std::function<void(std::shared_ptr<AudioDevice> device, const std::string& error)>;
  // A real driver's open takes the attempt begun ahead for the runtime (beginAttempt), once,
  // and hears its end, instead of an attempt of its own.
  static void openInBackground(const std::shared_ptr<IRuntime>& runtime, bool dummyDriver, Opened opened,
                               std::weak_ptr<const void> owner = {});
  // Begins the default driver's attempt on the runtime's workers now and leaves it with the
  // runtime (IRuntime::keepAudioAttempt), so SDL's search for a device runs beside the rest of a
  // window's start. Its outcome is heard only through openInBackground; a runtime that ends
  // first hears nothing, and a mixer the attempt opened closes again.
  static void beginAttempt(IRuntime& runtime);

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  const Spec& spec() const;
  IRuntime& runtime() const { return *_runtime; }

  // `frames` sample frames of PCM; null with `error` set when they cannot be converted.
  std::shared_ptr<DecodedSound> decodePcm(std::span<const std::uint8_t> samples, std::size_t frames,
                                          SampleFormat format, bool stereo, int rate, std::string& error);

  int freeChannels() const;

  // Called on the audio thread with every mixed buffer (interleaved 16-bit stereo), for tests
  // that listen to what leaves the mixer. An empty function removes the tap.
  using Tap = std::function<void(std::span<const std::int16_t>)>;
  void setPostMixTap(Tap tap);

 private:
  friend class AudioChannel;
  friend class DecodedSound;

  explicit AudioDevice(std::shared_ptr<IRuntime> runtime);
  // The dummy driver standing in after `error` (the default driver's failure), kept as the reason.
  static std::shared_ptr<AudioDevice> openDummy(std::shared_ptr<IRuntime> runtime, std::string& error);
  int reserveChannel(bool kept);
  void releaseChannel(int channel);

  std::shared_ptr<IRuntime> _runtime;
};

}  // namespace pelloria::platform
