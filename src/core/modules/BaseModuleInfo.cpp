/*
 * Builds a module's information around a fresh state holder that starts as STATE_CREATED.
 */
#include "core/modules/BaseModuleInfo.h"

#include <algorithm>

#include "core/modules/ModuleState.h"

namespace pelloria {

BaseModuleInfo::BaseModuleInfo(std::string name, std::string version,
                               const std::vector<std::string>& dependencies)
    : _name(std::move(name)), _state(std::make_shared<ModuleState>()), _version(std::move(version)) {
  for (const auto& dependency : dependencies) addDependency(dependency);
}

void BaseModuleInfo::addDependency(const std::string& name) {
  // The search keeps the order of first mention: "a", "b", "a" is stored as "a", "b".
  if (std::find(_dependences.begin(), _dependences.end(), name) == _dependences.end()) _dependences.push_back(name);
}

}  // namespace pelloria
