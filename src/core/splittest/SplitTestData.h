#pragma once

#include <string>

#include "core/data/IPersistentData.h"

namespace pugi {
class xml_node;
}

namespace pelloria {

class RandomSource;

// The player's split-test assignment, stored as the record "SplitTest".
class SplitTestData : public IPersistentData {
 public:
  static constexpr const char* SAVE_DATA_KEY = "SplitTest";
  static constexpr const char* LOG_NO_GROUP = "Split test lists no group, assignment kept";

  SplitTestData() { initialize(); }

  void initialize();
  // The values of initialize() are the defaults.
  void buildDefault() override {}
  // An object with a number "currentVersion" and a text "currentGroupID", both or neither: a
  // version without its group would never be drawn again. A stored version never lowers the
  // one held.
  RecordReading parseData(const nlohmann::ordered_json& data) override;
  nlohmann::ordered_json toJson() const override;

  // Draws a group from the description when its version is newer than the one held.
  void assignToGroup(const pugi::xml_node& description, RandomSource& random);

  double currentVersion = -1;
  std::string currentGroupID;
};

}  // namespace pelloria
