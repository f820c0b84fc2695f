/*
 * Declares the record that carries the game services module's name and version.
 */
#pragma once

#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

class GameServicesModuleInfo : public BaseModuleInfo {
 public:
  GameServicesModuleInfo();
};

}  // namespace pelloria
