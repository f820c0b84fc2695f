/*
 * Finds a level's record in the parsed level file and lays it on the board. makeLayoutAndTiles
 * gives the reason back and touches nothing when LevelPlanReader refuses the level. Otherwise the
 * private step writes the level-wide values to the data manager, sizes the grid, sets the goals
 * and last hands the board the finished plan.
 */
#include "engine/utils/LevelMaker.h"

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
#include "engine/utils/LevelPlanReader.h"

namespace pelloria {
namespace {

static_assert(GridGeometry::DESIGN_WIDTH == ScreenProperties::ORIGINAL_DIMENSIONS.x &&
                  GridGeometry::DESIGN_HEIGHT == ScreenProperties::ORIGINAL_DIMENSIONS.y,
              "the grid is placed in the screen's design space");

}  // namespace

std::string LevelMaker::makeLayoutAndTiles(const std::shared_ptr<IBoardHost>& host, Board& board,
                                           int levelIndex) {
  const DataManager& data = *board.services().dataManager;
  std::string error;
  const LevelDescription* level =
      LevelPlanReader::find(*data.levelsData()->levelFile(), levelIndex, data.isBonusLevel(), error);
  if (!level) return error;
  // The factor is 0 only while the level is laid. It then becomes 1 whatever it was before the
  // call.
  board.setTweenFactor(0);
  actuallyMakeLayoutAndTilesFromXMLObject(host, board, *level);
  board.setTweenFactor(1);
  return {};
}

void LevelMaker::actuallyMakeLayoutAndTilesFromXMLObject(const std::shared_ptr<IBoardHost>& host, Board& board,
                                                         const LevelDescription& level) {
  DataManager& data = *board.services().dataManager;
  // The move limit is looked up by the data manager's current level, not by levelIndex, so the
  // current level must be set before this runs.
  data.setNumMovesAllowed(
      data.levelsData()->getNumMovesAllowed(data.currentLevel(), data.isBonusLevel(), data.isHardMode()));
  data.setFueLevelID(level.fueLevelID);
  data.setCurrentLevelKey(level.key);
  if (host) host->onUndoShown(level.doShowUndoButton);
  // Held by reference, so cols() and rows() below give the size setGrid has just written, not the
  // previous level's.
  const GridGeometry& grid = board.geometry();
  LevelPlanReader::setGrid(board.geometry(), level);
  // The goal placards stand relative to the grid, so the geometry comes first.
  data.goalCriteria()->setCriteria(level.goals);
  board.layLevel(LevelPlanReader::planOf(level, grid.cols(), grid.rows()));
}

}  // namespace pelloria
