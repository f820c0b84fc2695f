/*
 * Turns the catalogue's XML into two lists of records and looks them up by id. load() reads the
 * file and hands its text to parse(), which builds one record per known element and lets add()
 * decide whether it joins its list. Failures are logged and leave an empty catalogue, so callers
 * need no error path of their own.
 */
#include "platform/sdk/GameServiceCatalogue.h"

#include <algorithm>

#include "platform/events/PlatformLog.h"
#include "platform/files/ApplicationFiles.h"
#include "platform/xml/Xml.h"

namespace pelloria::platform {

namespace {

// Returns a pointer into the vector itself, or null when no id matches. It holds only while that
// vector is neither changed nor destroyed.
template <typename Record>
const Record* findById(const std::vector<Record>& records, std::string_view id) {
  const auto found = std::find_if(records.begin(), records.end(), [id](const Record& record) { return record.id == id; });
  return found == records.end() ? nullptr : &*found;
}

GameServiceAchievement achievementOf(const pugi::xml_node& element) {
  GameServiceAchievement achievement;
  achievement.id = xml::attributeText(element, "id").value_or("");
  achievement.name = xml::attributeText(element, "name").value_or("");
  achievement.description = xml::attributeText(element, "description").value_or("");
  // A missing or negative total becomes 0, and the type follows from it: total="27" gives an
  // incremental achievement, total="-5" a standard one.
  achievement.totalSteps = std::max(0, xml::attributeInt(element, "total").value_or(0));
  achievement.type = achievement.totalSteps > 0 ? GameServiceAchievement::TYPE_INCREMENTAL
                                                : GameServiceAchievement::TYPE_STANDARD;
  // Only the exact text "true" hides an achievement; a missing attribute or another spelling
  // leaves it revealed.
  achievement.state = xml::attributeText(element, "hidden") == "true" ? GameServiceAchievement::STATE_HIDDEN
                                                                      : GameServiceAchievement::STATE_REVEALED;
  return achievement;
}

GameServiceLeaderboard leaderboardOf(const pugi::xml_node& element) {
  GameServiceLeaderboard leaderboard;
  leaderboard.id = xml::attributeText(element, "id").value_or("");
  leaderboard.name = xml::attributeText(element, "name").value_or("");
  leaderboard.scoreOrder = xml::attributeText(element, "order") == "smaller"
                               ? GameServiceLeaderboard::ORDER_SMALLER_IS_BETTER
                               : GameServiceLeaderboard::ORDER_LARGER_IS_BETTER;
  return leaderboard;
}

// Unnamed items cannot be asked for, and a second item of one id would never be found.
template <typename Record>
void add(std::vector<Record>& records, Record record) {
  // The first item of an id wins. Each list is checked on its own, so an achievement and a
  // leaderboard may share an id.
  if (record.id.empty() || findById(records, record.id)) {
    PlatformLog::report(std::string("Game-service catalogue item skipped: ") +
                        (record.id.empty() ? "no id" : "repeated id " + record.id));
    return;
  }
  records.push_back(std::move(record));
}

}  // namespace

GameServiceCatalogue GameServiceCatalogue::load(const std::filesystem::path& applicationFolder) {
  const FileResult read = ApplicationFiles(applicationFolder.string()).read(FILE);
  if (!read.ok()) {
    PlatformLog::report("Game-service catalogue not read, it starts empty: " + read.error);
    return {};
  }
  return parse(read.text());
}

GameServiceCatalogue GameServiceCatalogue::parse(std::string_view text) {
  GameServiceCatalogue catalogue;
  const xml::ParseResult parsed = xml::parse(text);
  if (!parsed.ok()) {
    PlatformLog::report(std::string(FILE) + " is not XML, the catalogue starts empty: " + parsed.error);
    return catalogue;
  }
  // The elements are handles into the parsed document, so it must outlive this loop; the records
  // keep their own strings. Elements of other names are passed over.
  for (const pugi::xml_node& element : xml::elements(parsed.document->document_element())) {
    const std::string_view name = element.name();
    if (name == "achievement") add(catalogue._achievements, achievementOf(element));
    else if (name == "leaderboard") add(catalogue._leaderboards, leaderboardOf(element));
  }
  return catalogue;
}

const GameServiceAchievement* GameServiceCatalogue::achievement(std::string_view id) const {
  return findById(_achievements, id);
}

const GameServiceLeaderboard* GameServiceCatalogue::leaderboard(std::string_view id) const {
  return findById(_leaderboards, id);
}

}  // namespace pelloria::platform
