/*
 * Turns a plan into a filled board, with every tile going through put, which stores it and reports
 * it at once. layCells has to run before layTiles, because whether a place is free depends on the
 * playable cells it sets. The passes share one stream of draws, so adding, dropping or moving a
 * single draw changes the tiles that come after it. Earlier passes win over later ones, as the
 * layout and the fill start only from cells that are still empty.
 */
#include "engine/model/LevelBuilder.h"

#include <array>

#include "engine/model/BoardModel.h"
#include "engine/model/GridGeometry.h"
#include "engine/model/RuleDraws.h"

namespace pelloria {

void LevelBuilder::layCells(const LevelPlan& plan) {
  _model.reset(plan.cols, plan.rows);
  for (int col = 0; col < plan.cols; ++col) {
    for (int row = 0; row < plan.rows; ++row) {
      _model.setPlayable(col, row, plan.at(col, row).isPlayable);
      _model.setGlass(col, row, plan.at(col, row).glass);
    }
  }
}

void LevelBuilder::layTiles(const LevelPlan& plan, const Listener& listener) {
  laySpecificTiles(plan, listener);
  layLayoutTiles(plan, listener);
  fill(listener);
}

void LevelBuilder::laySpecificTiles(const LevelPlan& plan, const Listener& listener) {
  for (const LevelPlan::SpecificTile& specific : plan.specificTiles) {
    // A cell named by the plan is used as it stands, without the footprint test that drawn places
    // must pass.
    GridCell at = specific.cell.value_or(GridCell{});
    std::optional<int> color = specific.color;
    if (!specific.cell) {
      bool fits = false;
      for (int draw = 0; draw < MAX_RANDOM_PLACE_DRAWS && !fits; ++draw) {
        at = {_draws.col(), _draws.row()};
        // Drawn on each try, before the place is known to fit, so a refused place uses up colour
        // draws too. A colour the plan fixes takes none.
        if (!specific.color) color = colorAvoidingMatches(at.col, at.row, specific.size);
        fits = isFootprintFree(at.col, at.row, specific.size, specific.isVertical);
      }
      if (!fits) {
        // Its last place would replace tiles or reach off the board: the level goes without it.
        if (listener.leftOut) listener.leftOut(specific.size);
        // The draws spent on the failed tries are not given back.
        continue;
      }
    }
    // Still unset only for a named cell without a fixed colour; a drawn place got its colour in
    // the loop.
    if (!color) color = colorAvoidingMatches(at.col, at.row, specific.size);
    const TileValue value =
        specific.isDivisible
            ? TileValue::divisible(specific.size, specific.isVertical, _grid)
            : TileValue::make(TileValue::Kind::Regular, *color, specific.size, specific.isVertical,
                              specific.generation, specific.isMovable, specific.numToxins, _grid);
    put(at.col, at.row, value, listener);
  }
}

void LevelBuilder::layLayoutTiles(const LevelPlan& plan, const Listener& listener) {
  for (int col = 0; col < plan.cols; ++col) {
    for (int row = 0; row < plan.rows; ++row) {
      const std::optional<LevelPlan::LaidTile>& laid = plan.at(col, row).laid;
      // A cell covered by an earlier tile is passed over before any colour is drawn. Only the
      // top-left cell is tested here, so a larger tile can still replace others under the rest of
      // its footprint.
      if (!laid || !isEmptyPlayable(col, row)) continue;
      const int color = colorOf(*laid, col, row);
      switch (laid->kind) {
        case TileValue::Kind::Wall:
          put(col, row, TileValue::wall(laid->size, laid->isVertical, laid->wallStrength, _grid), listener);
          break;
        case TileValue::Kind::Divisible:
          put(col, row, TileValue::divisible(laid->size, laid->isVertical, _grid), listener);
          break;
        case TileValue::Kind::Regular:
          put(col, row,
              TileValue::make(TileValue::Kind::Regular, color, laid->size, laid->isVertical, -1, laid->isMovable, 0,
                              _grid),
              listener);
          break;
      }
    }
  }
}

// Each empty cell takes a one-cell tile or, by an even chance, a two-cell one of either
// orientation where its cells are free.
void LevelBuilder::fill(const Listener& listener) {
  for (int col = 0; col < _model.cols(); ++col) {
    for (int row = 0; row < _model.rows(); ++row) {
      if (!isEmptyPlayable(col, row)) continue;
      int size = 1;
      bool isVertical = false;
      do {
        // Each turn takes two draws, size then orientation, even when a one-cell tile makes the
        // orientation irrelevant. A two-cell tile that doesn't fit repeats both, so a hole with no
        // free neighbour loops until size 1 comes. Where only one orientation fits, half the turns
        // give one cell, a quarter give two and a quarter repeat, which makes two-cell tiles one
        // in three.
        size = _draws.next() < 0.5 ? 2 : 1;
        isVertical = _draws.next() < 0.5;
      } while (size == 2 && !isFootprintFree(col, row, size, isVertical));
      const int color = colorAvoidingMatches(col, row, size);
      put(col, row, TileValue::make(TileValue::Kind::Regular, color, size, isVertical, -1, true, 0, _grid), listener);
    }
  }
}

void LevelBuilder::put(int col, int row, const TileValue& value, const Listener& listener) {
  TileAddedEvent event{.source = TileAddedEvent::Source::Level, .col = col, .row = row, .value = value};
  // The model hands out the id and fills in the replaced tiles, so the event is complete only
  // after this call. The id is then copied into the value as well, and the listener sees both
  // agree.
  event.id = _model.put(col, row, value, event.replaced);
  event.value.id = event.id;
  if (listener.placed) listener.placed(event);
}

int LevelBuilder::colorOf(const LevelPlan::LaidTile& laid, int col, int row) {
  switch (laid.colorRule) {
    case LevelPlan::ColorRule::Fixed: return laid.color;
    case LevelPlan::ColorRule::Drawn: return _draws.color();
    case LevelPlan::ColorRule::DrawnAvoidingMatches: break;
  }
  return colorAvoidingMatches(col, row, laid.size);
}

// A neighbour matches only when size and colour are both equal, so a one-cell tile may take the
// colour of a two-cell one beside it. With the first draw there are at most 43, and the last
// colour is kept even if it still matches, which ends the search on boards with few colours.
int LevelBuilder::colorAvoidingMatches(int col, int row, int size) {
  const auto matches = [&](int color) {
    const std::array<GridCell, 4> neighbours = {{{col - 1, row}, {col, row - 1}, {col + 1, row}, {col, row + 1}}};
    for (const GridCell& next : neighbours) {
      const BoardModel::PlacedTile* other = _model.tile(_model.tileAt(next.col, next.row));
      if (other && other->value.size == size && other->value.color == color) return true;
    }
    return false;
  };
  int color = _draws.color();
  for (int redraw = 0; redraw < MAX_COLOR_REDRAWS && matches(color); ++redraw) color = _draws.color();
  return color;
}

bool LevelBuilder::isEmptyPlayable(int col, int row) const {
  return _model.isPlayable(col, row) && _model.tileAt(col, row) == BoardModel::NO_TILE;
}

// At match size 2, a size 3 tile at (2, 4) needs (2, 4), (2, 5), (3, 4) and (3, 5) all free.
bool LevelBuilder::isFootprintFree(int col, int row, int size, bool isVertical) const {
  const int width = _grid.getTileGridWidthFromSize(size, isVertical);
  const int height = _grid.getTileGridHeightFromSize(size, isVertical);
  for (int c = col; c < col + width; ++c)
    for (int r = row; r < row + height; ++r)
      if (!isEmptyPlayable(c, r)) return false;
  return true;
}

}  // namespace pelloria
