#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/model/BoardModel.h"
#include "engine/model/BoardStats.h"
#include "engine/model/GridCell.h"

namespace pelloria {

// The board rules of the three tutorial lessons that change the board: which tiles they place,
// on which cells and in which colours, which cells they open, and when. They read the model and
// the lesson's progress, take the board's draws in a fixed order, and return what to place; the
// board places it, in the order given, and animates it.
class LessonRules {
 public:
  enum class Lesson { None, FirstBoard, SecondBoard, MamaMatch };
  // What the running level has done that the lessons look at.
  struct Progress {
    int section = 0;  // the tutorial's
    int movesMade = 0;
    int mamaMatchesMade = 0;
    double score = 0;
  };
  // A tile to place on the cell, replacing what covers it; one-cell tiles unless the layout says.
  struct Placement {
    GridCell cell;
    int color = 0;
    int size = 1;
    bool isVertical = false;
    int generation = -1;  // -1: its own cell count
    int beat = 0;         // appearing tiles grow in one after another, on this beat
  };
  // The second lesson's wider board: the cells to open, then the tiles on them.
  struct Opening {
    std::vector<GridCell> cells;
    std::vector<Placement> tiles;
    int totalTileColors = 0;
  };
  static constexpr int NUM_VALUE_TILES = 10;
  enum class SequenceEnd { Nothing, AddSmallTiles, Gridlock, OpenCells };
  enum class Tap { Nothing, TwoYellows, ValueTiles };
  using Draw = std::function<double()>;  // a draw in [0, 1)

  LessonRules(const BoardModel& model, Lesson lesson) : _model(model), _lesson(lesson) {}

  // A tap through the dialogue, with the section and step after it.
  Tap onTap(int section, int step) const;
  // The first lesson's two yellow tiles, on those of their cells that hold a tile.
  std::vector<Placement> twoYellows() const;
  // The tiles drawn onto sand cells come one at a time, each on the board as the last one left
  // it (the board places each before the next is drawn); none when no cell is left for it.
  //
  // Six green then four yellow; each looks for a cell away from its own colour for up to
  // MAX_SAND_DRAWS draws, and takes the last one drawn.
  std::optional<Placement> valueTile(int k, const Draw& draw) const;
  // Two yellow tiles, or four early on a board with one sister, when the board is left without a
  // small tile or a pair to make; 0 else. Each on a sand cell away from every coloured tile.
  int smallTilesWanted(const BoardStats& stats, const Progress& progress) const;
  std::optional<Placement> smallTile(int k, const Draw& draw) const;
  // Three big tiles that lock the first lesson's board; refills fill the rest.
  std::vector<Placement> gridlock() const;
  // None when the board has no cells to open.
  std::optional<Opening> opening() const;

  // Whether the refill after this clear takes the lesson's colours.
  bool refillsInLessonColors(const Progress& progress) const;
  // The colour the lesson's refill gives the cell.
  int colorAfterMamaMatch(const GridCell& cell, const Progress& progress) const;
  SequenceEnd atSequenceEnd(const BoardStats& stats, const Progress& progress) const;

 private:
  static constexpr int MAX_SAND_DRAWS = 40;

  // -1 outside the grid or on an empty cell.
  int colorAt(int col, int row) const;
  std::vector<GridCell> sandCells() const;
  // Whether a side neighbour's tile has a colour from `lowest` to `highest`.
  bool hasNeighbourWithColorIn(const GridCell& cell, int lowest, int highest) const;

  const BoardModel& _model;
  Lesson _lesson;
};

}  // namespace pelloria
