/*
 * Builds an event rule from its XML attributes and applies it when the event is triggered. The
 * requirements and effects share one comma-splitting helper, which turns each list item into an
 * object of the wanted type. Requirements are all checked before the first effect runs, so an
 * effect's counter change cannot alter the decision of the same pass.
 */
#include "game/achievements/AchievementEventHandler.h"

#include <algorithm>

#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

// The attribute's items, split at every comma, nothing trimmed; none for an absent or empty
// attribute.
template <typename Item>
std::vector<std::unique_ptr<Item>> items(const pugi::xml_node& element, const char* attribute) {
  std::vector<std::unique_ptr<Item>> made;
  const std::string list = platform::xml::attributeText(element, attribute).value_or("");
  if (list.empty()) return made;
  std::size_t start = 0;
  for (std::size_t comma = list.find(','); ; comma = list.find(',', start)) {
    // The view points into the local list, so an item must copy what it keeps. After the last
    // comma the count is oversized and substr clips it to the end; "a,b," therefore gives three
    // items, the last one empty.
    made.push_back(std::make_unique<Item>(std::string_view(list).substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return made;
}

}  // namespace

AchievementEventHandler::AchievementEventHandler(const pugi::xml_node& element)
    : _name(platform::xml::attributeText(element, "name").value_or("")),
      _requirements(items<AchievementRequirement>(element, "requirements")),
      _effects(items<AchievementEffect>(element, "effect")) {}

void AchievementEventHandler::handleEvent(AchievementTracker& tracker, AchievementCounters& counters,
                                          const std::any& data) const {
  // An empty requirement list passes, and checking stops at the first failure.
  const bool passes = std::all_of(_requirements.begin(), _requirements.end(),
                                  [&](const auto& requirement) { return requirement->check(counters, data); });
  if (!passes) return;
  for (const auto& effect : _effects) effect->run(tracker, counters, data);
}

void AchievementEventHandler::destroy() {
  for (const auto& requirement : _requirements) requirement->destroy();
  for (const auto& effect : _effects) effect->destroy();
  _requirements.clear();
  _effects.clear();
}

}  // namespace pelloria
