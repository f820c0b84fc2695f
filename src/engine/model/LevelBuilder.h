#pragma once

#include <functional>

#include "engine/model/BoardEvents.h"
#include "engine/model/LevelPlan.h"

namespace pelloria {

class BoardModel;
class GridGeometry;
class RuleDraws;

// Lays a level's start on the model: its cells with their glass, then its tiles in three passes
// (the specific tiles, the layout's, a fill of the cells still empty), each pass column by column,
// drawing places, sizes and colours from the rules' draws in that order. A tile laid over others
// replaces them; one that would lie off the playable cells is refused.
class LevelBuilder {
 public:
  static constexpr int MAX_RANDOM_PLACE_DRAWS = 99;
  static constexpr int MAX_COLOR_REDRAWS = 42;

  // Told as it happens, so whatever the listener draws comes in the order of the tiles.
  struct Listener {
    std::function<void(const TileAddedEvent&)> placed;  // just after the tile is put (id 0: refused)
    std::function<void(int size)> leftOut;              // a drawn place never fitted the tile
  };

  LevelBuilder(BoardModel& model, const GridGeometry& grid, const RuleDraws& draws)
      : _model(model), _grid(grid), _draws(draws) {}

  // The plan's cells, each playable or not, with its glass. Tiles already listed stay, uncovered.
  void layCells(const LevelPlan& plan);
  void layTiles(const LevelPlan& plan, const Listener& listener);

 private:
  void laySpecificTiles(const LevelPlan& plan, const Listener& listener);
  void layLayoutTiles(const LevelPlan& plan, const Listener& listener);
  void fill(const Listener& listener);
  void put(int col, int row, const TileValue& value, const Listener& listener);
  int colorOf(const LevelPlan::LaidTile& laid, int col, int row);
  // Compares only the four side neighbours of the top-left cell, and gives up after
  // MAX_COLOR_REDRAWS redraws.
  int colorAvoidingMatches(int col, int row, int size);
  bool isEmptyPlayable(int col, int row) const;
  // Every cell of the footprint exists, is playable and holds no tile.
  bool isFootprintFree(int col, int row, int size, bool isVertical) const;

  BoardModel& _model;
  const GridGeometry& _grid;
  const RuleDraws& _draws;
};

}  // namespace pelloria
