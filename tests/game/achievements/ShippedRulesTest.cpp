/*
 * Reads the achievement rules and the game service's catalogue from the source tree and checks
 * them against each other without running a game. Each achievement is walked twice, first to
 * collect its counters and handlers, then to check its requirements and effects against them. What
 * the effects use then decides which type and total the catalogue must give. Sets filled along the
 * way allow the closing checks over the whole file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "events/AchievementEvent.h"
#include "game/achievements/AchievementEffect.h"
#include "platform/sdk/GameServiceCatalogue.h"
#include "platform/xml/Xml.h"

namespace pelloria {
namespace {

using AE = AchievementEvent;

// A file that cannot be opened gives an empty text, not an error; it is left to the caller's
// checks to notice.
std::string shipped(const std::string& path) {
  std::ifstream file(std::string(PELLORIA_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> items(const std::string& list) {
  std::vector<std::string> found;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) found.push_back(item);
  // std::getline gives no last piece after a closing comma, so it is added by hand: "a," becomes
  // "a" and an empty item, which the checks then refuse. An empty list has no items.
  if (!list.empty() && list.back() == ',') found.emplace_back();
  return found;
}

// Every item of the shipped rules means what it says: comparisons have one operator, counter
// operations name declared counters, calls name an end event or a handler of the same
// achievement, and the game service knows each achievement with the type its rules need.
TEST(ShippedRulesTest, EveryRuleIsWellFormedAndKnownToTheService) {
  const auto parsed = platform::xml::parse(shipped("assets/config/achievements.xml"));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const auto catalogue = platform::GameServiceCatalogue::parse(shipped("assets/platform/gameservice.xml"));
  const std::set<std::string> ends = {AE::ON_ACHIEVEMENT_COMPLETE, AE::ON_ACHIEVEMENT_PERCENT, AE::ON_ACHIEVEMENT_STEP};
  // The events the game itself sends. A handler with another name is allowed, but it can only run
  // when an effect calls it.
  const std::set<std::string> triggers = {
      AE::ON_START_LEVEL, AE::ON_BOARD_UPDATE, AE::ON_TILE_RELEASED, AE::ON_ANY_MERGE_MADE, AE::ON_MERGE_LOCKED_TILE,
      AE::ON_MAMA_MATCH_MADE, AE::ON_WALL_REMOVED, AE::ON_TOXIN_REMOVED, AE::ON_UNDO, AE::ON_GROOVY,
      AE::ON_COMPLETE_LEVEL, AE::ON_COMPLETE_LEVEL_FIRST_TIME, AE::ON_LOSE_LEVEL, AE::ON_OPEN_CREDITS};
  std::set<std::string> ids, triggersUsed;
  for (const auto& achievement : platform::xml::elements(parsed.document->document_element())) {
    const std::string id = platform::xml::attributeText(achievement, "id").value_or("");
    SCOPED_TRACE(id);
    EXPECT_EQ(id.size(), 18u);
    // insert() reports false for an id already seen.
    EXPECT_TRUE(ids.insert(id).second) << "repeated";
    std::set<std::string> counters, handlers, called, endsUsed;
    // Done ahead of the checks, because an effect may call a handler that is declared further
    // down.
    for (const auto& child : platform::xml::elements(achievement)) {
      const std::string name = platform::xml::attributeText(child, "name").value_or("");
      if (std::string_view(child.name()) == "counter") counters.insert(name);
      if (std::string_view(child.name()) == "event") handlers.insert(name);
    }
    for (const auto& event : platform::xml::elements(achievement)) {
      if (std::string_view(event.name()) != "event") continue;
      const std::string name = platform::xml::attributeText(event, "name").value_or("");
      if (triggers.count(name)) triggersUsed.insert(name);
      for (const std::string& item : items(platform::xml::attributeText(event, "requirements").value_or("")))
        EXPECT_EQ(AchievementEffect::split(item, {"==", ">=", ">", "<=", "<"}).size(), 3u) << item;
      for (const std::string& item : items(platform::xml::attributeText(event, "effect").value_or(""))) {
        // Two-character operators stand before the plain =, which they all contain.
        const auto operation = AchievementEffect::split(item, {"+=", "-=", "*=", "/=", "%=", "="});
        // Three pieces mean a counter operation, so n+=1 needs a counter n. Anything else is taken
        // as a call.
        if (operation.size() == 3) {
          EXPECT_TRUE(counters.count(operation[0])) << item;
          continue;
        }
        // The name before the bracket, or the whole item when there is none: onAchievementStep(n)
        // gives onAchievementStep. A handler may not call itself, though longer circles are not
        // looked for here.
        const std::string callee = AchievementEffect::split(item, {"(", ")"})[0];
        if (ends.count(callee)) endsUsed.insert(callee);
        else EXPECT_TRUE(handlers.count(callee) && callee != name) << item;
      }
    }
    const auto* known = catalogue.achievement(id);
    // Stops the test at once, as the lines below read through known.
    ASSERT_TRUE(known) << "not in the service's catalogue";
    const bool incremental = known->type == platform::GameServiceAchievement::TYPE_INCREMENTAL;
    // Holds in both directions: steps or percents need an incremental achievement, and an
    // incremental one must use at least one of them.
    EXPECT_EQ(incremental, endsUsed.count(AE::ON_ACHIEVEMENT_STEP) + endsUsed.count(AE::ON_ACHIEVEMENT_PERCENT) > 0);
    if (endsUsed.count(AE::ON_ACHIEVEMENT_PERCENT)) {
      // With a total of 100, one step is one percent point.
      EXPECT_EQ(known->totalSteps, 100);
    }
  }
  // Only known triggers were inserted, so a difference means that no rule listens to one of them.
  EXPECT_EQ(triggersUsed, triggers);
  // Each id was unique and found in the catalogue, so equal counts mean that the catalogue holds
  // no achievement without rules.
  EXPECT_EQ(ids.size(), catalogue.achievements().size());
  // Indexed by zone - 1. Within a zone the l and h achievements share a total: both for zone 4
  // need 23 steps.
  const int zoneTotals[] = {27, 25, 25, 23, 25, 25};
  for (int zone = 1; zone <= 6; ++zone)
    for (const char* kind : {"l", "h"})
      EXPECT_EQ(catalogue.achievement("CgkIpel0" + std::to_string(zone) + kind + "EAIQABCD")->totalSteps,
                zoneTotals[zone - 1]);
}

}  // namespace
}  // namespace pelloria
