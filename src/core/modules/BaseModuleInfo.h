#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/IModuleInfo.h"

namespace pelloria {

// The information of a module: most modules give their name, version and dependencies here
// and need no class body of their own.
class BaseModuleInfo : public IModuleInfo {
 public:
  // A dependency listed twice is kept once.
  explicit BaseModuleInfo(std::string name, std::string version = {},
                          const std::vector<std::string>& dependencies = {});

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
