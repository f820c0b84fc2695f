/*
 * Gives the animation module's info its version and its dependency on AssetsModule.
 */
#include "core/animation/AnimationModuleInfo.h"

#include "core/animation/AnimationModule.h"

namespace pelloria {

AnimationModuleInfo::AnimationModuleInfo() : BaseModuleInfo(AnimationModule::MODULE_NAME) {
  _version = "1.0.0";
  addDependency("AssetsModule");
}

}  // namespace pelloria
