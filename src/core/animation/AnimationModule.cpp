#include "core/animation/AnimationModule.h"

#include "core/ModuleParameters.h"
#include "core/animation/SkeletalAnimationManager.h"

namespace pelloria {

AnimationModule::AnimationModule() : SingleServiceModule(std::make_shared<AnimationModuleInfo>(), true) {}

void AnimationModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  _service = std::make_shared<SkeletalAnimationManager>(ModuleParameters::stage(params));
  _service->initialize();
  handleModuleInitialization();
}

}  // namespace pelloria
