#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/splittest/ISplitTestManager.h"

namespace pugi {
class xml_document;
}

namespace pelloria {

class RandomSource;
class SplitTestData;

// ISplitTestManager over the persistent-data record "SplitTest" and the optional description
// "assets/config/splitTest.xml", which this build does not ship.
class SplitTestManager : public ISplitTestManager {
 public:
  static constexpr const char* DESCRIPTION_PATH = "assets/config/splitTest.xml";
  static constexpr const char* LOG_NO_DESCRIPTION = "Split test description not available";
  static constexpr const char* LOG_BAD_DESCRIPTION = "Split test description unreadable";

  // The description's text, or nothing when the file is not there (the file manager's answer).
  using DescriptionSource = std::function<std::optional<std::string>()>;

  explicit SplitTestManager(DescriptionSource description = {});
  SplitTestManager(DescriptionSource description, RandomSource& random);
  ~SplitTestManager() override;

  void initialize(std::shared_ptr<IPersistentDataManager> persistentData) override;
  void assignToGroup() override;
  void runConfigOverrides(const std::string& configName, pugi::xml_node document) override;
  void destroy() override;
  double currentVersion() const override;
  std::string currentGroupID() const override;

 private:
  std::optional<pugi::xml_document> readDescription() const;

  DescriptionSource _description;
  RandomSource& _random;
  std::shared_ptr<IPersistentDataManager> _persistentData;
  std::unique_ptr<SplitTestData> _data;
};

}  // namespace pelloria
