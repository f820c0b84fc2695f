/*
 * Gives the sound module's description its name, its version and its dependency on AssetsModule.
 */
#include "core/sounds/SoundModuleInfo.h"

#include "core/sounds/SoundModule.h"

namespace pelloria {

SoundModuleInfo::SoundModuleInfo() : BaseModuleInfo(SoundModule::MODULE_NAME) {
  _version = "1.0.3";
  addDependency("AssetsModule");
}

}  // namespace pelloria
