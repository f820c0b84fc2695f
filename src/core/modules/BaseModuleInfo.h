#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/IModuleInfo.h"

namespace pelloria {

// The base of every module's information class; a subclass constructor sets the version and
// adds the dependencies.
class BaseModuleInfo : public IModuleInfo {
 public:
  explicit BaseModuleInfo(std::string name);

  const std::string& getName() const override { return _name; }
  const std::string& getVersion() const override { return _version; }
  const std::shared_ptr<ModuleState>& getModuleState() const override { return _state; }
  const std::vector<std::string>& getDependencies() const override { return _dependences; }

 protected:
  // A name already in the list is not added again.
  void addDependency(const std::string& name);

  std::string _name;
  std::vector<std::string> _dependences;
  std::shared_ptr<ModuleState> _state;
  std::string _version;
};

}  // namespace pelloria
