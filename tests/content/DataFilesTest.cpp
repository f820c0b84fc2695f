/*
 * Holds the shipped data files against what the game expects of them: the shared asset list, the
 * platform-specific lists, the locale strings and the zone achievements. Expected values are
 * written out in the tests, so a deliberate change to one of these data files needs the same
 * change here. The asset list is also followed to disk, where a listed name has its scale
 * placeholder filled in before the file is looked up. The tests share no state and can run in any
 * order.
 */
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace pelloria::content_test {
namespace {

// Replaces the first "{r}" only, so "assets/textures/{r}x/gameatlas.atf" becomes
// "assets/textures/1x/gameatlas.atf". A path without the placeholder comes back unchanged, which
// lets the test pass any listed path through it.
std::string withScale(std::string path) {
  if (const auto at = path.find("{r}"); at != std::string::npos) path.replace(at, 3, "1");
  return path;
}

TEST(DataFiles, SharedAssetListNamesTheElevenAssetsInOrder) {
  const struct {
    const char* type;
    const char* path;  // "path" of a file, "image" of a texture
  } expected[] = {
      {"file", "assets/config/achievements.xml"},
      {"file", "assets/config/levels.xml"},
      {"file", "assets/config/sounds.xml"},
      {"texture", "assets/textures/{r}x/gameatlas.atf"},
      {"texture", "assets/textures/{r}x/backgrounds-atlas.atf"},
      {"texture", "assets/textures/{r}x/narrator-atlas.atf"},
      {"file", "assets/config/fonts/BPReplay-Gold.xml"},
      {"file", "assets/config/fonts/BPReplay-Plain.xml"},
      {"file", "assets/config/fonts/BPReplay-Plain-Small.xml"},
      {"file", "assets/config/fonts/BPReplay-WithShadow.xml"},
      {"file", "assets/config/fonts/BPReplay-WithShadow-Small.xml"},
  };
  const pugi::xml_document doc = loadXml(kAppDir / "assets/config/assets.xml");
  std::vector<pugi::xml_node> entries;
  for (const auto& e : doc.child("assets").children("asset")) entries.push_back(e);
  // Stops the test on a different count, because the loop indexes expected by the position in
  // entries and a longer list would read past its end.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string type = entries[i].attribute("type").value();
    EXPECT_EQ(type, expected[i].type) << i;
    // An absent attribute reads as an empty string, so it shows up as a mismatch in the next
    // check.
    const std::string path = entries[i].attribute(type == "texture" ? "image" : "path").value();
    EXPECT_EQ(path, expected[i].path) << i;
    if (type == "texture") {
      const std::string config = entries[i].attribute("config").value();
      // Cuts the four characters of ".atf", so ".../gameatlas.atf" asks for ".../gameatlas.xml".
      // The comparison comes before the scale is filled in, so the config name must carry the
      // placeholder too.
      EXPECT_EQ(config, path.substr(0, path.size() - 4) + ".xml");
      EXPECT_TRUE(std::filesystem::exists(kAppDir / withScale(config))) << config;
    }
    // The level file comes from the level design, not from the content build.
    if (path != "assets/config/levels.xml") {
      EXPECT_TRUE(std::filesystem::exists(kAppDir / withScale(path))) << path;
    }
  }
}

TEST(DataFiles, PlatformSpecificListsHoldCommentsOnly) {
  for (const char* file : {"assets.xml", "sounds.xml"}) {
    const pugi::xml_document doc = loadXml(kAppDir / "assetsPlatformSpecific/config" / file);
    // An empty root has a null first child, whose type is not node_element, so it passes as well.
    EXPECT_FALSE(doc.document_element().first_child().type() == pugi::node_element) << file;
  }
}

TEST(DataFiles, EverySupportedLocaleHasItsStrings) {
  const std::vector<std::string> buttons = {"button_play", "button_continue", "button_no", "button_yes",
                                            "button_apply"};
  std::vector<std::string> english = buttons;
  // Only en-US has to carry these six further ids; the other four locales are held to the five
  // button texts.
  english.insert(english.end(), {"game_title", "ready", "go", "optionsPopup_title", "gameEndPopup_title",
                                 "gameEndPopup_score"});
  const std::map<std::string, std::vector<std::string>> locales = {
      {"de-DE", buttons}, {"en-US", english}, {"es-ES", buttons}, {"fr-FR", buttons}, {"it-IT", buttons}};
  for (const auto& [locale, ids] : locales) {
    const pugi::xml_document doc = loadXml(kAppDir / "assets/data/locale" / locale / "strings.xml");
    std::map<std::string, std::string> strings;
    for (const auto& s : doc.child("Strings").children("String")) strings[s.attribute("id").value()] = s.text().get();
    // Indexing the map adds an empty string for an id it lacks, so a missing text and an empty one
    // fail alike.
    for (const auto& id : ids) EXPECT_FALSE(strings[id].empty()) << locale << " " << id;
  }
  // The German file starts with a byte-order mark, so the reader's handling of one is exercised.
  std::ifstream german(kAppDir / "assets/data/locale/de-DE/strings.xml", std::ios::binary);
  // Starts as three zero bytes, so a file that is missing or too short cannot match the mark.
  std::string head(3, '\0');
  german.read(head.data(), 3);
  EXPECT_EQ(head, "\xEF\xBB\xBF");
}

TEST(DataFiles, EachZoneStepsOneAchievementForLevelsAndOneForHats) {
  const pugi::xml_document doc = loadXml(kAppDir / "assets/config/achievements.xml");
  std::vector<std::string> requirements;
  std::set<std::string> ids;
  for (const auto& a : doc.child("data").children()) {
    const std::string id = a.attribute("id").value();
    EXPECT_EQ(id.size(), 18u) << id;
    // The length and uniqueness checks stand before the filter below, so they cover every entry
    // and not just the zone ones.
    EXPECT_TRUE(ids.insert(id).second) << id << " twice";
    if (!id.starts_with("CgkIpel0")) continue;  // the zone achievements; the others are checked by the rules' lint
    const pugi::xml_node event = a.child("event");
    EXPECT_STREQ(event.attribute("name").value(), "onCompleteLevelFirstTime");
    EXPECT_STREQ(event.attribute("effect").value(), "onAchievementStep(1)");
    // A child that is not there gives a null node, for which empty() is true: a zone entry must
    // have no counter.
    EXPECT_TRUE(a.child("counter").empty());
    requirements.push_back(event.attribute("requirements").value());
  }
  // A bonus level carries its regular level's zone number, so it steps no zone.
  std::vector<std::string> expected;
  // Builds twelve strings, two for each zone, with normal mode before hard mode. Comparing whole
  // vectors fixes the order and number of the zone entries as well as their text.
  for (int zone = 1; zone <= 6; ++zone) {
    expected.push_back("zoneNum==" + std::to_string(zone) + ",isHardMode==false,isBonus==false");
    expected.push_back("zoneNum==" + std::to_string(zone) + ",isHardMode==true,isBonus==false");
  }
  EXPECT_EQ(requirements, expected);
}

}  // namespace
}  // namespace pelloria::content_test
