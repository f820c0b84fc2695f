#include "engine/utils/LevelMaker.h"

#include <array>

#include "constants/ScreenProperties.h"
#include "core/Logger.h"
#include "data/DataManager.h"
#include "data/LevelDescription.h"
#include "data/LevelFile.h"
#include "data/LevelsData.h"
#include "engine/Board.h"
#include "engine/GoalCriteria.h"
#include "engine/IBoardHost.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

static_assert(GridGeometry::DESIGN_WIDTH == ScreenProperties::ORIGINAL_DIMENSIONS.x &&
                  GridGeometry::DESIGN_HEIGHT == ScreenProperties::ORIGINAL_DIMENSIONS.y,
              "the grid is placed in the screen's design space");

constexpr std::array<char, 6> WALL_CHARACTERS = {'x', 'X', 'y', 'Y', 'z', 'Z'};

std::string levelName(const DataManager& data, int levelIndex) {
  return (data.isBonusLevel() ? "bonus level " : "level ") + std::to_string(levelIndex);
}

// The tile a layout character stands for, on `size` cells.
LevelPlan::LaidTile laidTileOf(char character, int size, bool isVertical) {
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
  if (character == '=') return laidTileOf(layout.hasCharacter(col + 1, row) ? layout.at(col + 1, row) : '=', 2, false);
  if (character == '|') return laidTileOf(layout.contains(col, row + 1) ? layout.at(col, row + 1) : '|', 2, true);
  return laidTileOf(character, 1, false);
}

LevelPlan::SpecificTile specificTileOf(const LevelDescription::SpecificTile& specific) {
  LevelPlan::SpecificTile planned{.size = specific.size, .isVertical = specific.isVertical,
                                  .isDivisible = specific.isDivisibleTile, .isMovable = !specific.isImmovable,
                                  .generation = specific.generation, .numToxins = specific.numToxins};
  if (specific.col != LevelDescription::RANDOM && specific.row != LevelDescription::RANDOM)
    planned.cell = GridCell{specific.col, specific.row};
  if (specific.color != LevelDescription::RANDOM) planned.color = specific.color;
  return planned;
}

}  // namespace

std::string LevelMaker::makeLayoutAndTiles(const std::shared_ptr<IBoardHost>& host, Board& board,
                                           int levelIndex) {
  const DataManager& data = *board.services().dataManager;
  const LevelDescription* level = data.levelsData()->levelFile()->find(levelIndex, data.isBonusLevel());
  if (!level) return levelName(data, levelIndex) + ": the level list has no such level";
  if (!level->canBeBuilt()) return levelName(data, levelIndex) + ": " + level->refusal;
  board.setTweenFactor(0);
  actuallyMakeLayoutAndTilesFromXMLObject(host, board, *level);
  board.setTweenFactor(1);
  return {};
}

void LevelMaker::actuallyMakeLayoutAndTilesFromXMLObject(const std::shared_ptr<IBoardHost>& host, Board& board,
                                                         const LevelDescription& level) {
  DataManager& data = *board.services().dataManager;
  data.setNumMovesAllowed(
      data.levelsData()->getNumMovesAllowed(data.currentLevel(), data.isBonusLevel(), data.isHardMode()));
  data.setFueLevelID(level.fueLevelID);
  data.setCurrentLevelKey(level.key);
  if (host) host->onUndoShown(level.doShowUndoButton);
  const GridGeometry& grid = board.geometry();
  setGrid(board.geometry(), level);
  // The goal placards stand relative to the grid, so the geometry comes first.
  data.goalCriteria()->setCriteria(level.goals);
  board.layLevel(planOf(level, grid.cols(), grid.rows()));
}

void LevelMaker::setGrid(GridGeometry& grid, const LevelDescription& level) {
  grid.setMatchSize(level.matchSize);
  grid.setMaxTileSize(level.maxTileSize);
  grid.setTotalTileColors(level.tileColors);
  grid.setGridSize(level.layout->cols(), level.layout->rows());
}

LevelPlan LevelMaker::planOf(const LevelDescription& level, int cols, int rows) {
  LevelPlan plan{.cols = cols, .rows = rows};
  plan.cells.reserve(static_cast<std::size_t>(cols) * rows);
  for (int col = 0; col < cols; ++col) {
    for (int row = 0; row < rows; ++row) {
      LevelPlan::Cell& cell = plan.cells.emplace_back();
      cell.isPlayable = level.layout->at(col, row) != '#';
      cell.glass = level.glassStrengthAt(col, row);
      if (cell.isPlayable) cell.laid = laidTileAt(*level.layout, col, row);
    }
  }
  for (const LevelDescription::SpecificTile& specific : level.specificTiles)
    plan.specificTiles.push_back(specificTileOf(specific));
  return plan;
}

}  // namespace pelloria
