/*
 * Checks level descriptions for goals or limits that cannot work, and sums up in short text what a
 * level holds and asks for. The text checks read the description alone: one pass gathers what lies
 * on the board, and the goals are then held against it. A further check builds the levels in a
 * model world over a run of seeds, to catch boards that merge before a move is made. An empty
 * string means nothing to report, and the two checks over a whole file turn each non-empty reason
 * into a line naming the level.
 */
#include "LevelDesignRules.h"

#include <algorithm>
#include <string_view>

#include "ModelWorld.h"
#include "data/LevelDescription.h"
#include "data/LevelFile.h"
#include "engine/utils/UnmeetableGoals.h"

namespace pelloria {
namespace {

// The order matters: a wall's strength is its position here plus one, so 'x' counts 1, 'X' 2 and
// 'Z' 6.
constexpr std::string_view WALLS = "xXyYzZ";

// Glass is kept apart by where it lies, because glass on a hole makes a glass goal impossible even
// when other glass is within reach.
struct Census {
  bool holes = false;
  bool glassOnBoard = false;
  bool glassOnHole = false;
  int strongestWall = 0;
  bool divisible = false;
  bool toxins = false;
  bool locked = false;
  bool pairs = false;
};

// Without a layout everything stays false or 0, and the specific tiles are not looked at either.
// Otherwise toxins come from the specific tiles alone, while locked and divisible tiles may come
// from either source.
Census census(const LevelDescription& level) {
  Census found;
  if (!level.layout) return found;
  const LevelGrid& layout = *level.layout;
  for (int col = 0; col < layout.cols(); ++col) {
    for (int row = 0; row < layout.rows(); ++row) {
      const char c = layout.at(col, row);
      const auto wall = WALLS.find(c);
      if (wall != std::string_view::npos) found.strongestWall = std::max(found.strongestWall, int(wall) + 1);
      found.holes |= c == '#';
      found.divisible |= c == 'd';
      found.locked |= c == '@' || c == 'a';
      found.pairs |= c == '=' || c == '|';
      if (level.glassStrengthAt(col, row) > 0) (c == '#' ? found.glassOnHole : found.glassOnBoard) = true;
    }
  }
  for (const auto& tile : level.specificTiles) {
    found.toxins |= tile.numToxins > 0;
    found.locked |= tile.isImmovable;
    found.divisible |= tile.isDivisibleTile;
  }
  return found;
}

// The separator goes in only once the text has something in it, so absent parts leave no gap:
// score and glass give "score + glass". Every word is built before the call, even those whose flag
// is false.
std::string words(std::initializer_list<std::pair<bool, std::string>> parts, std::string_view separator = " ") {
  std::string text;
  for (const auto& [isThere, word] : parts)
    if (isThere) text += (text.empty() ? "" : std::string(separator)) + word;
  return text;
}

}  // namespace

// Returns the first reason found, or "" for a level that passes. The build check has to come
// first, since the others rely on a level that can be built.
std::string LevelDesignRules::refusal(const LevelDescription& level) {
  if (!level.canBeBuilt()) return level.refusal;
  const LevelDescription::Goals& goals = level.goals;
  const Census found = census(level);
  if (const auto unmeetable = UnmeetableGoals::of(goals); !unmeetable.empty()) return unmeetable.front();
  if (goals.doClearGlass && found.glassOnHole) return "it asks to clear glass but some lies on a hole, out of reach";
  if (goals.doClearGlass && !found.glassOnBoard) return "it asks to clear glass but has none";
  if (goals.doClearWalls && found.strongestWall == 0) return "it asks to break walls but has none";
  if (goals.doClearToxins && !found.toxins) return "it asks to clear toxins but has none";
  if (goals.doClearImmovableTiles && !found.locked) return "it asks to free locked tiles but has none";
  // A level without goals passes only if it has a tutorial and no move limit.
  if (!hasGoals(level.goals) && (level.fueLevelID == LevelDescription::NO_TUTORIAL || level.numMovesAllowed > 0))
    return "it has no goals, so nothing but a tutorial's script could end it";
  // The hat limit counts only where there is a move limit. With 20 moves, hat limits from 1 to 20
  // pass, while 0 and 21 are refused.
  if (level.numMovesAllowed > 0 && level.numHardMovesAllowed <= 0)
    return "its hat limit " + std::to_string(level.numHardMovesAllowed) + " is not positive";
  if (level.numMovesAllowed > 0 && level.numHardMovesAllowed > level.numMovesAllowed)
    return "its hat limit " + std::to_string(level.numHardMovesAllowed) + " is above its move limit " +
           std::to_string(level.numMovesAllowed);
  return {};
}

std::vector<std::string> LevelDesignRules::faults(const LevelFile& file) {
  std::vector<std::string> found;
  for (bool isBonus : {false, true}) {
    // Levels count from 1 and `numLevels` is one past the last, so 5 means levels 1 to 4. Each of
    // them must be found, as the result is dereferenced unchecked.
    for (int index = 1; index < file.numLevels(isBonus); ++index) {
      const std::string reason = refusal(*file.find(index, isBonus));
      if (!reason.empty()) found.push_back((isBonus ? "bonus level " : "level ") + std::to_string(index) + ": " + reason);
    }
  }
  return found;
}

std::vector<std::string> LevelDesignRules::buildFaults(const LevelFile& file, int seeds) {
  std::vector<std::string> found;
  for (bool isBonus : {false, true}) {
    // Indexed by level number, with slot 0 unused; 0 means no merge seen yet, which is why seeds
    // start at 1.
    std::vector<int> firstSeed(std::max(1, file.numLevels(isBonus)), 0);
    for (int seed = 1; seed <= seeds; ++seed) {
      // One world per seed builds every level in turn, its draws going on from one to the next.
      ModelWorld world({.levels = &file, .level = 1, .isBonus = isBonus, .seed = static_cast<std::uint64_t>(seed)});
      for (int index = 1; index < file.numLevels(isBonus); ++index) {
        // The world already starts on level 1. Levels with a merge on record are still built,
        // because skipping them would change the draws of those after. For the same reason a
        // reported seed shows its merge again only when the levels are built in this order from
        // the first.
        if (index > 1) world.startLevel(index);
        // A level the game cannot build is named by `faults`.
        if (firstSeed[index] == 0 && world.error().empty() && world.game().rules().cascade().mergesThisMove() > 0)
          firstSeed[index] = seed;
      }
    }
    for (int index = 1; index < static_cast<int>(firstSeed.size()); ++index)
      if (firstSeed[index] > 0)
        found.push_back((isBonus ? "bonus level " : "level ") + std::to_string(index) +
                        ": it makes a merge while it is built (seed " + std::to_string(firstSeed[index]) + ")");
  }
  return found;
}

// Tile sizes are named only from 4 up, so a level with holes, an 'X' as its strongest wall and
// size 4 reads "holes walls2 size4".
std::string LevelDesignRules::elements(const LevelDescription& level) {
  const Census found = census(level);
  return words({{found.holes, "holes"},
                {found.glassOnBoard || found.glassOnHole, "glass"},
                {found.strongestWall > 0, "walls" + std::to_string(found.strongestWall)},
                {found.divisible, "divisible"},
                {found.toxins, "toxins"},
                {found.locked, "locked"},
                {found.pairs, "pairs"},
                {level.maxTileSize >= 4, "size" + std::to_string(level.maxTileSize)}});
}

std::string LevelDesignRules::goals(const LevelDescription& level) {
  const LevelDescription::Goals& goals = level.goals;
  return words({{goals.score > 0, "score"},
                {goals.mamaMatches > 0, "mama " + std::to_string(goals.mamaMatches)},
                {goals.minTileScore > 0, "lowest tile"},
                {goals.doClearGlass, "glass"},
                {goals.doClearWalls, "walls"},
                {goals.doClearToxins, "toxins"},
                {goals.doClearImmovableTiles, "locked"}},
               " + ");
}

// Tests the same seven conditions that `goals` puts into words, so a new kind of goal belongs in
// both; left out here, a level with that goal alone would count as having none.
bool LevelDesignRules::hasGoals(const LevelDescription::Goals& goals) {
  return goals.score > 0 || goals.mamaMatches > 0 || goals.minTileScore > 0 || goals.doClearGlass ||
         goals.doClearToxins || goals.doClearImmovableTiles || goals.doClearWalls;
}

}  // namespace pelloria
