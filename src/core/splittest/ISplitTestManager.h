#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

namespace pelloria {

class IPersistentDataManager;

// Keeps the player's split-test group, drawn once per test version, and applies the group's
// overrides to configuration documents.
class ISplitTestManager {
 public:
  virtual ~ISplitTestManager() = default;
  // Loads the "SplitTest" record, or saves its defaults.
  virtual void initialize(std::shared_ptr<IPersistentDataManager> persistentData) = 0;
  virtual void assignToGroup() = 0;
  virtual void runConfigOverrides(const std::string& configName, pugi::xml_node document) = 0;
  virtual void destroy() = 0;
  virtual double currentVersion() const = 0;
  virtual std::string currentGroupID() const = 0;
};

}  // namespace pelloria
