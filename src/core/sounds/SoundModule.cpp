#include "core/sounds/SoundModule.h"

#include "core/sounds/SoundManager.h"

namespace pelloria {

SoundModule::SoundModule() : SingleServiceModule(std::make_shared<SoundModuleInfo>()) {}

void SoundModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _service = std::make_shared<SoundManager>();
  handleModuleInitialization();
}

}  // namespace pelloria
