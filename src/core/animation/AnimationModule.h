/*
 * Declares the module that creates the animation manager in initialize() and gives it up through
 * destroyService(), with the info object describing it. The constructor passes that info to the
 * base class, so name, version and dependency are set before initialize() runs.
 */
#pragma once

#include "core/SingleServiceModule.h"
#include "core/animation/ISkeletalAnimationManager.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Serves the skeletal-animation manager over the runtime stage found under "stage".
class AnimationModule : public SingleServiceModule<ISkeletalAnimationManager> {
 public:
  static constexpr const char* MODULE_NAME = "AnimationModule";
  static constexpr const char* INTERFACE_SKELETAL_ANIMATION = ISkeletalAnimationManager::NAME;

  AnimationModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override { destroyService(); }
};

class AnimationModuleInfo : public BaseModuleInfo {
 public:
  AnimationModuleInfo() : BaseModuleInfo(AnimationModule::MODULE_NAME, "1.0.0", {"AssetsModule"}) {}
};

}  // namespace pelloria
