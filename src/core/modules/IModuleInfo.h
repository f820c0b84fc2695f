#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pelloria {

class ModuleState;

// What the registry knows of a module: its name, version, state and the names of the modules
// it depends on. The state holder and the dependency list are handed out by reference.
class IModuleInfo {
 public:
  virtual ~IModuleInfo() = default;
  virtual const std::string& getName() const = 0;
  virtual const std::string& getVersion() const = 0;
  virtual const std::shared_ptr<ModuleState>& getModuleState() const = 0;
  virtual const std::vector<std::string>& getDependencies() const = 0;
};

}  // namespace pelloria
