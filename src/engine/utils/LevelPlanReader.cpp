/*
 * Turns one level record into the grid's values and a plan the board can lay. A caller gets the
 * record from find, passes it to setGrid and then to planOf with the resulting grid size. planOf
 * walks the layout cell by cell, reading each character through laidTileAt and laidTileOf, and
 * then adds the specific tiles. lessonOf stands apart and maps tutorial ids to lessons.
 */
#include "engine/utils/LevelPlanReader.h"

#include <array>

#include "data/LevelDescription.h"
#include "data/LevelFile.h"
#include "engine/IFUEUI.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

// The order sets the strength, index plus one: 'x' is 1, 'X' is 2, 'y' is 3 and 'Z' is 6.
// Reordering the list changes the walls of existing levels.
constexpr std::array<char, 6> WALL_CHARACTERS = {'x', 'X', 'y', 'Y', 'z', 'Z'};

// The tile a layout character stands for, on `size` cells.
LevelPlan::LaidTile laidTileOf(char character, int size, bool isVertical) {
  // A character that matches nothing below keeps LaidTile's defaults apart from size and
  // direction.
  LevelPlan::LaidTile laid{.size = size, .isVertical = isVertical};
  for (std::size_t i = 0; i < WALL_CHARACTERS.size(); ++i) {
    if (character != WALL_CHARACTERS[i]) continue;
    laid.kind = TileValue::Kind::Wall;
    laid.isMovable = false;
    laid.wallStrength = static_cast<int>(i) + 1;
  }
  switch (character) {
    case '1':
    case '2':
    case '3':
    case 'o':
      laid.colorRule = LevelPlan::ColorRule::Fixed;
      // A digit is its own colour number, so '2' gives 2, while 'o' gives colour 0.
      laid.color = character == 'o' ? 0 : character - '0';
      break;
    case 'd': laid.kind = TileValue::Kind::Divisible; break;
    case 'a':
      laid.isMovable = false;
      laid.colorRule = LevelPlan::ColorRule::Drawn;
      break;
    case '@': laid.isMovable = false; break;
    default: break;
  }
  return laid;
}

// "=" lays a flat two-cell tile and "|" an upright one, of the kind of the cell they reach into;
// "," leaves its cell to the fill.
std::optional<LevelPlan::LaidTile> laidTileAt(const LevelGrid& layout, int col, int row) {
  const char character = layout.at(col, row);
  if (character == ',') return std::nullopt;
  // With '=' at column 2 and '1' at column 3, this cell gets a flat two-cell tile of fixed colour
  // 1. When there is no character to the right, '=' itself is passed on, which matches no kind and
  // gives a default two-cell tile.
  if (character == '=') return laidTileOf(layout.hasCharacter(col + 1, row) ? layout.at(col + 1, row) : '=', 2, false);
  if (character == '|') return laidTileOf(layout.contains(col, row + 1) ? layout.at(col, row + 1) : '|', 2, true);
  return laidTileOf(character, 1, false);
}

LevelPlan::SpecificTile specificTileOf(const LevelDescription::SpecificTile& specific) {
  LevelPlan::SpecificTile planned{.size = specific.size, .isVertical = specific.isVertical,
                                  .isDivisible = specific.isDivisibleTile, .isMovable = !specific.isImmovable,
                                  .generation = specific.generation, .numToxins = specific.numToxins};
  // A cell is set only when both coordinates are given. If either is RANDOM, the other is dropped
  // and the cell stays empty.
  if (specific.col != LevelDescription::RANDOM && specific.row != LevelDescription::RANDOM)
    planned.cell = GridCell{specific.col, specific.row};
  if (specific.color != LevelDescription::RANDOM) planned.color = specific.color;
  return planned;
}

}  // namespace

const LevelDescription* LevelPlanReader::find(const LevelFile& file, int levelIndex, bool isBonus,
                                              std::string& error) {
  // Starts both refusals, as in "bonus level 3: ...". On success the caller's error text is left
  // as it was.
  const std::string name = (isBonus ? "bonus level " : "level ") + std::to_string(levelIndex);
  const LevelDescription* level = file.find(levelIndex, isBonus);
  if (!level) error = name + ": the level list has no such level";
  else if (!level->canBeBuilt()) error = name + ": " + level->refusal;
  else return level;
  return nullptr;
}

void LevelPlanReader::setGrid(GridGeometry& grid, const LevelDescription& level) {
  grid.setMatchSize(level.matchSize);
  grid.setMaxTileSize(level.maxTileSize);
  grid.setTotalTileColors(level.tileColors);
  grid.setGridSize(level.layout->cols(), level.layout->rows());
}

LevelPlan LevelPlanReader::planOf(const LevelDescription& level, int cols, int rows) {
  LevelPlan plan{.cols = cols, .rows = rows};
  plan.cells.reserve(static_cast<std::size_t>(cols) * rows);
  // Columns run outermost, so cell (col, row) ends up at index col * rows + row: with 5 rows, (2,
  // 3) is entry 13. Swapping the loops would move every cell.
  for (int col = 0; col < cols; ++col) {
    for (int row = 0; row < rows; ++row) {
      LevelPlan::Cell& cell = plan.cells.emplace_back();
      cell.isPlayable = level.layout->at(col, row) != '#';
      cell.glass = level.glassStrengthAt(col, row);
      // A '#' cell gets no laid tile but still has its entry, which keeps the indexes aligned.
      if (cell.isPlayable) cell.laid = laidTileAt(*level.layout, col, row);
    }
  }
  for (const LevelDescription::SpecificTile& specific : level.specificTiles)
    plan.specificTiles.push_back(specificTileOf(specific));
  return plan;
}

// An id outside the listed three gives None, so callers can pass the id of any level.
LessonRules::Lesson LevelPlanReader::lessonOf(int tutorialId) {
  switch (tutorialId) {
    case IFUEUI::LEVEL_LEVEL_1: return LessonRules::Lesson::FirstBoard;
    case IFUEUI::LEVEL_LEVEL_2: return LessonRules::Lesson::SecondBoard;
    case IFUEUI::LEVEL_INTRO_TO_MAMA_MATCH: return LessonRules::Lesson::MamaMatch;
    default: return LessonRules::Lesson::None;
  }
}

}  // namespace pelloria
