/*
 * Orders names by peeling the dependency graph. solve() repeatedly takes the entries with no open
 * dependency and strikes their names from the others, until a pass finds none. Entries still left
 * at that point cannot be ordered and become the error.
 */
#include "core/modules/ModuleDependencySolver.h"

#include <algorithm>

#include "core/JoinTexts.h"
#include "core/modules/exceptions/CyclicModuleDependencyError.h"

namespace pelloria {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void ModuleDependencySolver::addModuleDependency(const std::string& name, const std::vector<std::string>& dependencies) {
  Entry entry{name, {}};
  // Works on its own copy of the names, since takeLeaves() erases from it.
  for (const auto& dependency : dependencies)
    if (!contains(entry.dependencies, dependency)) entry.dependencies.push_back(dependency);
  _dependencies.push_back(std::move(entry));
}

std::vector<std::string> ModuleDependencySolver::solve() {
  std::vector<std::string> order;
  // With a needing nothing, b needing a, and c needing a and b, the passes give a, then b, then c;
  // the fourth is empty and ends the loop.
  for (auto leaves = takeLeaves(); !leaves.empty(); leaves = takeLeaves())
    order.insert(order.end(), leaves.begin(), leaves.end());
  if (!_dependencies.empty()) {
    std::vector<std::string> remaining;
    for (const auto& entry : _dependencies) remaining.push_back(entry.name);
    // The names are already copied, so the solver is left empty here just as after a successful
    // run.
    _dependencies.clear();
    throw modules::CyclicModuleDependencyError("Problem in following modules: " + joinTexts(remaining, ","));
  }
  return order;
}

// One layer: the modules whose dependencies are all ordered, taken out of the map together, so a
// module freed by this layer waits for the next one.
std::vector<std::string> ModuleDependencySolver::takeLeaves() {
  std::vector<std::string> leaves;
  for (const auto& entry : _dependencies)
    if (entry.dependencies.empty()) leaves.push_back(entry.name);
  std::erase_if(_dependencies, [&](const Entry& entry) { return contains(leaves, entry.name); });
  for (auto& entry : _dependencies)
    std::erase_if(entry.dependencies, [&](const std::string& name) { return contains(leaves, name); });
  return leaves;
}

}  // namespace pelloria
