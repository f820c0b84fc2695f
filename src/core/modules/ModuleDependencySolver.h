#pragma once

#include <string>
#include <vector>

namespace pelloria {

// Orders modules so that each comes after the modules it depends on, in layers: first every
// module without dependencies, then every module that depends only on those, and so on;
// registration order decides inside a layer.
class ModuleDependencySolver {
 public:
  // One call per registered module, in registration order. A name given twice counts once.
  void addModuleDependency(const std::string& name, const std::vector<std::string>& dependencies);
  // Consumes the entries: it runs once. Throws CyclicModuleDependencyError naming every module
  // left unordered (those on a cycle and all that depend on one), in registration order.
  std::vector<std::string> solve();

 private:
  struct Entry {
    std::string name;
    std::vector<std::string> dependencies;
  };

  std::vector<std::string> takeLeaves();

  std::vector<Entry> _dependencies;
};

}  // namespace pelloria
