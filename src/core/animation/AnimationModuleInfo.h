/*
 * Declares the info object that carries AnimationModule's name, version and dependency.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class AnimationModuleInfo : public BaseModuleInfo {
 public:
  AnimationModuleInfo();
};

}  // namespace pelloria
