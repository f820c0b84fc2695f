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
#include "engine/objects/Tile.h"

namespace pelloria {
namespace {

static_assert(GridGeometry::DESIGN_WIDTH == ScreenProperties::ORIGINAL_DIMENSIONS.x &&
                  GridGeometry::DESIGN_HEIGHT == ScreenProperties::ORIGINAL_DIMENSIONS.y,
              "the grid is placed in the screen's design space");

constexpr int MAX_RANDOM_PLACE_DRAWS = 99;
constexpr int MAX_COLOR_REDRAWS = 42;
constexpr std::array<char, 6> WALL_CHARACTERS = {'x', 'X', 'y', 'Y', 'z', 'Z'};

std::string levelName(const DataManager& data, int levelIndex) {
  return (data.isBonusLevel() ? "bonus level " : "level ") + std::to_string(levelIndex);
}

}  // namespace

std::string LevelMaker::makeLayoutAndTiles(const std::shared_ptr<IBoardHost>& host, Board& board,
                                           int levelIndex) {
  const DataManager& data = *board.services().dataManager;
  const LevelDescription* level = data.levelsData()->levelFile()->find(levelIndex, data.isBonusLevel());
  if (!level) return levelName(data, levelIndex) + ": the level list has no such level";
  if (!level->canBeBuilt()) return levelName(data, levelIndex) + ": " + level->refusal;
  board.setTweenFactor(0);
  board._isMakingInitialBoardLayout = true;
  actuallyMakeLayoutAndTilesFromXMLObject(host, board, *level);
  board.setTweenFactor(1);
  board._isMakingInitialBoardLayout = false;
  return {};
}

void LevelMaker::actuallyMakeLayoutAndTilesFromXMLObject(const std::shared_ptr<IBoardHost>& host, Board& board,
                                                         const LevelDescription& level) {
  DataManager& data = *board.services().dataManager;
  data.setNumMovesAllowed(
      data.levelsData()->getNumMovesAllowed(data.currentLevel(), data.isBonusLevel(), data.isHardMode()));
  data.setFueLevelID(level.fueLevelID);
  data.setCurrentLevelKey(level.key);
  GridGeometry& grid = board.geometry();
  grid.setMatchSize(level.matchSize);
  grid.setMaxTileSize(level.maxTileSize);
  grid.setTotalTileColors(level.tileColors);
  if (host) host->onUndoShown(level.doShowUndoButton);
  grid.setGridSize(level.layout->cols(), level.layout->rows());
  // The goal placards stand relative to the grid, so the geometry comes first.
  data.goalCriteria()->setCriteria(level.goals);
  makeGrid(board, level);
  makeGlassSpaces(board, level);
  makeSpecificTiles(board, level);
  makeLayoutTiles(board, level);
  makeRandomTiles(board);
  board.checkForMatches();
}

void LevelMaker::makeGrid(Board& board, const LevelDescription& level) {
  board.resetCells(board.geometry().cols(), board.geometry().rows());
  for (int col = 0; col < board.geometry().cols(); ++col)
    for (int row = 0; row < board.geometry().rows(); ++row)
      board.setCellPlayable(col, row, level.layout->at(col, row) != '#');
}

void LevelMaker::makeGlassSpaces(Board& board, const LevelDescription& level) {
  for (int col = 0; col < board.geometry().cols(); ++col)
    for (int row = 0; row < board.geometry().rows(); ++row)
      if (const int strength = level.glassStrengthAt(col, row); strength > 0) board.addGlassSpace(col, row, strength);
}

void LevelMaker::makeSpecificTiles(Board& board, const LevelDescription& level) {
  for (const LevelDescription::SpecificTile& specific : level.specificTiles) {
    int col = specific.col;
    int row = specific.row;
    int color = specific.color;
    if (col == LevelDescription::RANDOM || row == LevelDescription::RANDOM) {
      bool fits = false;
      for (int draw = 0; draw < MAX_RANDOM_PLACE_DRAWS && !fits; ++draw) {
        col = board.randomCol();
        row = board.randomRow();
        if (specific.color == LevelDescription::RANDOM)
          color = randomTileColorAvoidingMatches(col, row, specific.size, board);
        fits = isFootprintFree(board, col, row, specific.size, specific.isVertical);
      }
      if (!fits) {
        // Its last place would replace tiles or reach off the board: the level goes without it.
        Logger::log("A specific tile at a random place found no free cells; left out, size", specific.size);
        continue;
      }
    }
    if (color == LevelDescription::RANDOM) color = randomTileColorAvoidingMatches(col, row, specific.size, board);
    if (specific.isDivisibleTile) {
      board.addDivisibleTile(col, row, specific.size, specific.isVertical);
    } else {
      board.addTile(col, row, color, specific.size, specific.isVertical, specific.generation, !specific.isImmovable,
                    specific.numToxins);
    }
  }
}

void LevelMaker::makeLayoutTiles(Board& board, const LevelDescription& level) {
  const LevelGrid& layout = *level.layout;
  for (int col = 0; col < board.geometry().cols(); ++col) {
    for (int row = 0; row < board.geometry().rows(); ++row) {
      if (!board.isEmptyPlayableCell(col, row)) continue;
      const char character = layout.at(col, row);
      if (character == ',') continue;
      int size = 1;
      bool isVertical = false;
      char kind = character;
      if (character == '=') {
        size = 2;
        if (layout.hasCharacter(col + 1, row)) kind = layout.at(col + 1, row);
      } else if (character == '|') {
        size = 2;
        isVertical = true;
        if (layout.contains(col, row + 1)) kind = layout.at(col, row + 1);
      }
      const TileProperties properties = propertiesFromCharacter(kind, col, row, size, board);
      const int color = properties.tileColor ? *properties.tileColor : randomTileColorAvoidingMatches(col, row, size, board);
      if (properties.destructibleWallStrength > 0) {
        board.addDestructibleWallTile(col, row, size, isVertical, properties.destructibleWallStrength);
      } else if (properties.isDivisibleTile) {
        board.addDivisibleTile(col, row, size, isVertical);
      } else {
        board.addTile(col, row, color, size, isVertical, -1, properties.isMovable, 0);
      }
    }
  }
}

void LevelMaker::makeRandomTiles(Board& board) {
  for (int col = 0; col < board.geometry().cols(); ++col) {
    for (int row = 0; row < board.geometry().rows(); ++row) {
      if (!board.isEmptyPlayableCell(col, row)) continue;
      int size = 1;
      bool isVertical = false;
      do {
        size = board.random01() < 0.5 ? 2 : 1;
        isVertical = board.random01() < 0.5;
      } while (size == 2 && !isFootprintFree(board, col, row, size, isVertical));
      board.addTile(col, row, randomTileColorAvoidingMatches(col, row, size, board), size, isVertical, -1, true, 0);
    }
  }
}

LevelMaker::TileProperties LevelMaker::propertiesFromCharacter(char character, int col, int row, int size,
                                                              Board& board) {
  TileProperties properties;
  for (std::size_t i = 0; i < WALL_CHARACTERS.size(); ++i)
    if (character == WALL_CHARACTERS[i]) properties.destructibleWallStrength = static_cast<int>(i) + 1;
  switch (character) {
    case '1':
    case '2':
    case '3': properties.tileColor = character - '0'; break;
    case 'o': properties.tileColor = 0; break;
    case 'd': properties.isDivisibleTile = true; break;
    case 'a':
      properties.isMovable = false;
      properties.tileColor = board.randomTileColor();
      break;
    case '@':
      properties.isMovable = false;
      properties.tileColor = randomTileColorAvoidingMatches(col, row, size, board);
      break;
    default: break;
  }
  return properties;
}

// Compares only the four neighbours of the top-left cell, and gives up after 42 redraws.
int LevelMaker::randomTileColorAvoidingMatches(int col, int row, int size, Board& board) {
  const auto matches = [&](int color) {
    const std::array<std::array<int, 2>, 4> neighbours = {{{col - 1, row}, {col, row - 1}, {col + 1, row}, {col, row + 1}}};
    for (const auto& [c, r] : neighbours)
      if (board.getTileSizeFromGridSpace(c, r) == size && board.getTileColorFromGridSpace(c, r) == color) return true;
    return false;
  };
  int color = board.randomTileColor();
  for (int redraw = 0; redraw < MAX_COLOR_REDRAWS && matches(color); ++redraw) color = board.randomTileColor();
  return color;
}

bool LevelMaker::isFootprintFree(const Board& board, int col, int row, int size, bool isVertical) {
  const int width = board.geometry().getTileGridWidthFromSize(size, isVertical);
  const int height = board.geometry().getTileGridHeightFromSize(size, isVertical);
  for (int c = col; c < col + width; ++c) {
    for (int r = row; r < row + height; ++r) {
      if (!board.isEmptyPlayableCell(c, r)) return false;
    }
  }
  return true;
}

}  // namespace pelloria
