#include "core/sounds/SoundModule.h"

#include <string>

#include "core/Logger.h"
#include "core/ModuleParameters.h"
#include "core/sounds/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

// Headless runs (no renderer) and tests play on SDL's dummy driver; a window on the real one.
std::shared_ptr<platform::AudioDevice> openAudio(const std::shared_ptr<platform::IRuntime>& runtime) {
  if (!runtime) return nullptr;
  std::string error;
  auto audio = platform::AudioDevice::open(runtime, runtime->renderer() == nullptr, error);
  if (!audio) {
    Logger::log("--- Audio device failed to open (" + error + "): no sound will play");
    return nullptr;
  }
  const auto& spec = audio->spec();
  if (!spec.fallbackReason.empty())
    Logger::log("--- Audio device failed to open (" + spec.fallbackReason + "): sounds play on the dummy driver");
  Logger::log("--- Audio device: driver " + spec.driver + ", rate " + std::to_string(spec.rate) + ", channels " +
              std::to_string(spec.channels) + ", " + std::to_string(spec.mixerChannels) + " mixer channels");
  return audio;
}

}  // namespace

SoundModule::SoundModule() : SingleServiceModule(std::make_shared<SoundModuleInfo>()) {}

void SoundModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _service = std::make_shared<SoundManager>(context, openAudio(ModuleParameters::stage(params)));
  handleModuleInitialization();
}

}  // namespace pelloria
