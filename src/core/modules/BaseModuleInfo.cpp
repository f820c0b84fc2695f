#include "core/modules/BaseModuleInfo.h"

#include <algorithm>

#include "core/modules/ModuleState.h"

namespace pelloria {

BaseModuleInfo::BaseModuleInfo(std::string name)
    : _name(std::move(name)), _state(std::make_shared<ModuleState>()) {}

void BaseModuleInfo::addDependency(const std::string& name) {
  if (std::find(_dependences.begin(), _dependences.end(), name) == _dependences.end()) _dependences.push_back(name);
}

}  // namespace pelloria
