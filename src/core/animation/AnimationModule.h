#pragma once

#include "core/SingleServiceModule.h"
#include "core/animation/ISkeletalAnimationManager.h"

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

}  // namespace pelloria
