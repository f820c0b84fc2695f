/*
 * Holds a test version and the group drawn for it, converts the pair to and from one JSON object,
 * and draws a new group when a description carries a newer version. Reading checks both fields
 * before it changes either, so an unusable record leaves the held pair as it was.
 */
#include "core/splittest/SplitTestData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "core/Logger.h"
#include "core/common/DataUtility.h"
#include "platform/xml/Number.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

constexpr const char* VERSION = "currentVersion";
constexpr const char* GROUP_ID = "currentGroupID";

}  // namespace

void SplitTestData::initialize() {
  currentVersion = -1;
  currentGroupID.clear();
}

RecordReading SplitTestData::parseData(const nlohmann::ordered_json& data) {
  if (!data.is_object()) return RecordReading::unusable();
  const auto version = data.find(VERSION);
  const auto group = data.find(GROUP_ID);
  if (version == data.end() || !version->is_number() || group == data.end() || !group->is_string())
    return RecordReading::unusable();
  // After initialize() the held version is -1, so a stored 3 is taken as it is.
  currentVersion = std::max(currentVersion, version->get<double>());
  currentGroupID = group->get<std::string>();
  return {};
}

nlohmann::ordered_json SplitTestData::toJson() const { return {{VERSION, currentVersion}, {GROUP_ID, currentGroupID}}; }

void SplitTestData::assignToGroup(const pugi::xml_node& description, RandomSource& random) {
  // A description without a version counts as 0, which is still newer than the initial -1 and so
  // allows one draw.
  const double version = platform::number::fromText(platform::xml::childText(description, "version").value_or("0"));
  // A version that is not a finite number is never newer: an infinite one would be stored as
  // null and lose the record at the next start.
  if (!std::isfinite(version) || !(currentVersion < version)) return;
  std::vector<pugi::xml_node> groups;
  for (pugi::xml_node group : description.child("groups").children("group")) groups.push_back(group);
  if (groups.empty()) {
    Logger::log(LOG_NO_GROUP);
    return;
  }
  // Set only once a group is sure to be drawn; an empty list returns above and leaves this version
  // open for a later draw.
  currentVersion = version;
  const pugi::xml_node chosen = groups[DataUtility::getRandomIndex(groups.size(), random)];
  currentGroupID = platform::xml::attributeText(chosen, "id").value_or("");
}

}  // namespace pelloria
