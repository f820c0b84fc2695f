/*
 * Builds the skeletal-animation manager from the stage and the asset services, then initializes it
 * before the module reports its own initialization.
 */
#include "core/animation/AnimationModule.h"

#include "core/ModuleParameters.h"
#include "core/animation/SkeletalAnimationManager.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/IFileManager.h"
#include "core/assets/IResourceManager.h"
#include "core/assets/ITextureManager.h"

namespace pelloria {

AnimationModule::AnimationModule() : SingleServiceModule(std::make_shared<AnimationModuleInfo>(), true) {}

void AnimationModule::initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) {
  // Finds a service by its interface type; with a null context each lookup gives null, and the
  // manager then skips what depends on it.
  const auto service = [&context]<class Interface>() { return context ? context->getRealization<Interface>() : nullptr; };
  // The closing nullptr leaves the armature factory open, so the manager's initialize() creates
  // the platform's own.
  _service = std::make_shared<SkeletalAnimationManager>(SkeletalAnimationManager::Services{
      ModuleParameters::stage(params), service.template operator()<IResourceManager>(),
      service.template operator()<IFileManager>(), service.template operator()<ITextureManager>(), nullptr});
  _service->initialize();
  handleModuleInitialization();
}

}  // namespace pelloria
