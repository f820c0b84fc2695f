/*
 * Parses the level XML into two lists of descriptions and answers lookups by position. read takes
 * the regular list and then the bonus list, and gives up with an error when the XML is malformed
 * or a list is too short. Each level is filled with defaults, then judged by LevelValidator, whose
 * reason stays with it. The constructor gathers those reasons into the fault lines, and the
 * finished file is handed out as const.
 */
#include "data/LevelFile.h"

#include <cstdint>

#include "constants/GameProperties.h"
#include "data/LevelValidator.h"
#include "platform/xml/Xml.h"

namespace pelloria {
namespace xml = platform::xml;
namespace {

// A missing attribute is an empty optional, which never equals 1, so it reads as false.
bool isOne(const pugi::xml_node& element, const char* name) { return xml::attributeInt(element, name) == 1; }

LevelDescription::Goals readGoals(const pugi::xml_node& criteria) {
  LevelDescription::Goals goals;
  goals.score = xml::childNumber(criteria, "_nScore").value_or(0);
  goals.mamaMatches = xml::childInt(criteria, "_nMamaMatches").value_or(0);
  goals.minTileScore = xml::childNumber(criteria, "_nMinTileScore").value_or(0);
  // The clearing goals are set by the element's presence alone; its text is not read.
  goals.doClearGlass = bool(criteria.child("doClearGlass"));
  goals.doClearToxins = bool(criteria.child("doClearToxins"));
  goals.doClearImmovableTiles = bool(criteria.child("doClearImmovableTiles"));
  goals.doClearWalls = bool(criteria.child("doClearWalls"));
  return goals;
}

LevelDescription::SpecificTile readSpecificTile(const pugi::xml_node& element) {
  LevelDescription::SpecificTile tile;
  tile.col = xml::attributeInt(element, "col").value_or(0);
  tile.row = xml::attributeInt(element, "row").value_or(0);
  tile.color = xml::attributeInt(element, "color").value_or(0);
  tile.size = xml::attributeInt(element, "size").value_or(0);
  tile.isVertical = isOne(element, "isVertical");
  tile.isDivisibleTile = isOne(element, "isDivisibleTile");
  tile.isImmovable = isOne(element, "isImmovable");
  tile.generation = xml::attributeInt(element, "generation").value_or(0);
  tile.numToxins = xml::attributeInt(element, "numToxins").value_or(0);
  return tile;
}

void readGrids(const pugi::xml_node& element, LevelDescription& level) {
  std::optional<std::string> layout = xml::childText(element, "_gLayout");
  // Glass takes its row limit and column count from the layout, so without a layout it is not read
  // at all.
  if (!layout) return;
  // One row past the bound is enough to refuse the level; the rest is never read.
  level.layout.emplace(xml::gridLines(*layout, LevelValidator::MAX_ROWS + 1));
  // Glass lines below the layout's last row are never read either.
  if (std::optional<std::string> glass = xml::childText(element, "_gGlassSpaces"))
    level.glassSpaces.emplace(xml::gridLines(*glass, level.layout->rows()), level.layout->cols());
}

LevelDescription readLevel(const pugi::xml_node& element) {
  LevelDescription level;
  std::string key = xml::childText(element, "_sKey").value_or("");
  // An empty key counts as a missing one and leaves UNSPECIFIED_KEY.
  if (!key.empty()) level.key = key;
  level.fueLevelID = xml::childInt(element, "FUELevelID").value_or(LevelDescription::NO_TUTORIAL);
  level.numMovesAllowed = xml::childInt(element, "_nMovesAllowed").value_or(0);
  // Must follow numMovesAllowed, its default: a level with 20 moves and no hard limit gets 20 for
  // both.
  level.numHardMovesAllowed = xml::childInt(element, "_nNumHardMovesAllowed").value_or(level.numMovesAllowed);
  // This and the next two fall back to the struct's own defaults, 2, 3 and 3, so those are changed
  // in LevelDescription.
  level.matchSize = xml::childInt(element, "_nMatchSize").value_or(level.matchSize);
  level.maxTileSize = xml::childInt(element, "_nMaxTileSize").value_or(level.maxTileSize);
  level.tileColors = xml::childInt(element, "_nTileColors").value_or(level.tileColors);
  // Shown when the element is absent; a number other than 1 hides the button.
  level.doShowUndoButton = xml::childInt(element, "_nDoShowUndoButton").value_or(1) == 1;
  level.goals = readGoals(element.child("GoalCriteria"));
  readGrids(element, level);
  // A level may hold several SpecificTiles elements; their tiles join one list in file order.
  for (pugi::xml_node tiles : element.children("SpecificTiles"))
    for (const pugi::xml_node& tile : xml::elements(tiles)) level.specificTiles.push_back(readSpecificTile(tile));
  // Comes last, since the validator judges the level as filled so far and would miss anything read
  // later.
  level.refusal = LevelValidator::refusal(level);
  return level;
}

std::vector<LevelDescription> readList(const pugi::xml_node& list, std::size_t count) {
  std::vector<LevelDescription> levels;
  for (const pugi::xml_node& element : xml::elements(list)) {
    // Elements past the count are not read, so surplus regular levels can neither fail nor shift
    // the others.
    if (levels.size() == count) break;
    levels.push_back(readLevel(element));
  }
  return levels;
}

std::string countFault(const char* list, std::size_t found, int needed, const char* what) {
  return "the " + std::string(list) + " holds " + std::to_string(found) + " levels; the game needs " +
         std::to_string(needed) + " (" + what + ")";
}

}  // namespace

LevelFile::ReadResult LevelFile::read(std::string_view text) {
  xml::ParseResult parsed = xml::parse(text);
  if (!parsed.ok()) return {nullptr, "levels.xml is not well-formed XML: " + parsed.error};
  const pugi::xml_node root = parsed.document->document_element();
  // The lists are found by their order under the root, not by name: swapping them in the file
  // swaps their meaning. Refused levels count towards the needed number and keep their position.
  std::vector<LevelDescription> levels = readList(xml::elementAt(root, 0), NUM_REGULAR_LEVELS_READ);
  if (levels.size() < NUM_REGULAR_LEVELS_READ)
    return {nullptr, countFault("list of regular levels", levels.size(), NUM_REGULAR_LEVELS_READ,
                                "the placeholder and levels 1 to 150")};
  // SIZE_MAX sets no upper bound, so bonus levels beyond the minimum are kept too.
  std::vector<LevelDescription> bonusLevels = readList(xml::elementAt(root, 1), SIZE_MAX);
  if (bonusLevels.size() < MIN_BONUS_LEVELS)
    return {nullptr, countFault("bonus list", bonusLevels.size(), MIN_BONUS_LEVELS,
                                "the placeholder and one level per zone")};
  // The constructor is private, which std::make_shared could not call, hence the plain new.
  return {std::shared_ptr<const LevelFile>(new LevelFile(std::move(levels), std::move(bonusLevels))), {}};
}

LevelFile::LevelFile(std::vector<LevelDescription> levels, std::vector<LevelDescription> bonusLevels)
    : _levels(std::move(levels)), _bonusLevels(std::move(bonusLevels)) {
  // Reads the members, because the parameters have been moved from.
  listFaults(_levels, "level ");
  listFaults(_bonusLevels, "bonus level ");
}

void LevelFile::listFaults(const std::vector<LevelDescription>& list, const char* name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].canBeBuilt()) _faults.push_back(name + std::to_string(i) + ": " + list[i].refusal);
}

int LevelFile::numLevels(bool isBonus) const {
  return static_cast<int>((isBonus ? _bonusLevels : _levels).size());
}

const LevelDescription* LevelFile::find(int levelIndex, bool isBonus) const {
  const std::vector<LevelDescription>& list = isBonus ? _bonusLevels : _levels;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(list.size())) return nullptr;
  // Points into this object's own list, so it is valid only while the LevelFile lives. The lists
  // do not change after construction.
  return &list[levelIndex];
}

int LevelFile::zoneIndex(int levelIndex, bool isBonus) {
  if (isBonus) return levelIndex - 1;
  if (levelIndex < 1) return -1;
  // Each bound is the first level of the next zone, so a level equal to it belongs there: with a
  // bound of 10, level 9 is inside and 10 is not. The bounds must ascend for the first match to be
  // right. The last zone is left out of the loop and takes every higher level, without an upper
  // limit.
  for (int zone = 0; zone < GameProperties::NUM_ZONES - 1; ++zone)
    if (levelIndex < GameProperties::LEVEL_ZONES[zone]) return zone;
  return GameProperties::NUM_ZONES - 1;
}

}  // namespace pelloria
