/*
 * Creates the sound manager, publishes it as the module's service and, when the parameters supply
 * a runtime, opens the audio device in the background. The device reaches the manager through a
 * callback that logs the outcome first. Initialization is reported without waiting for the device.
 */
#include "core/sounds/SoundModule.h"

#include <string>

#include "core/Logger.h"
#include "core/ModuleParameters.h"
#include "core/sounds/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

void logAudio(const std::shared_ptr<platform::AudioDevice>& audio, const std::string& error) {
  if (!audio) return Logger::log("--- Audio device failed to open (" + error + "): no sound will play");
  const auto& spec = audio->spec();
  // A fallback still yields a working device, so this line is followed by the normal device line;
  // only a null device ends the log early.
  if (!spec.fallbackReason.empty())
    Logger::log("--- Audio device failed to open (" + spec.fallbackReason + "): sounds play on the dummy driver");
  Logger::log("--- Audio device: driver " + spec.driver + ", rate " + std::to_string(spec.rate) + ", channels " +
              std::to_string(spec.channels) + ", " + std::to_string(spec.mixerChannels) + " mixer channels");
}

}  // namespace

SoundModule::SoundModule() : SingleServiceModule(std::make_shared<SoundModuleInfo>()) {}

void SoundModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  const auto manager = std::make_shared<SoundManager>(context);
  _service = manager;
  // Headless runs (no renderer) and tests play on SDL's dummy driver; a window on the real one.
  if (const auto runtime = ModuleParameters::stage(params)) {
    // Must precede the open call: sounds loaded before the device arrives are then held back for
    // decoding instead of failing for want of a device.
    manager->awaitAudio();
    const std::weak_ptr<SoundManager> sounds = manager;
    platform::AudioDevice::openInBackground(
        runtime, runtime->renderer() == nullptr,
        [sounds](std::shared_ptr<platform::AudioDevice> audio, const std::string& error) {
          logAudio(audio, error);
          sounds.lock()->setAudio(std::move(audio));
        },
        manager);
  }
  handleModuleInitialization();
}

}  // namespace pelloria
