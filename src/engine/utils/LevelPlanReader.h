#pragma once

#include <string>

#include "engine/model/LessonRules.h"
#include "engine/model/LevelPlan.h"

namespace pelloria {

class GridGeometry;
class LevelFile;
struct LevelDescription;

// Reads a level record of the level file into what the board's model is built from: the
// level-wide values of the grid, the plan of its cells and first tiles, the lesson that changes
// its board. It keeps no state and needs nothing on screen.
class LevelPlanReader {
 public:
  // The level at `levelIndex` of the regular or the bonus list; null when it cannot be built,
  // with why not in `error` ("level 12: ...").
  static const LevelDescription* find(const LevelFile& file, int levelIndex, bool isBonus, std::string& error);
  // The level's match size, largest tile size, colours and grid size.
  static void setGrid(GridGeometry& grid, const LevelDescription& level);
  // What the level lays on a grid of `cols` x `rows` cells, read from its layout, glass and
  // specific tiles.
  static LevelPlan planOf(const LevelDescription& level, int cols, int rows);
  // The lesson of a tutorial (a level's tutorial id) that changes the board, if any.
  static LessonRules::Lesson lessonOf(int tutorialId);
};

}  // namespace pelloria
