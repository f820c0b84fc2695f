/*
 * Turns draws from one number source into cells and tile colours of a grid.
 */
#include "engine/model/RuleDraws.h"

#include <algorithm>

#include "constants/Colors.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

// With count 5, a draw of 0.5 gives 2; the cap keeps a draw of 1 at 4.
int drawnBelow(double draw, int count) { return std::min(count - 1, static_cast<int>(draw * count)); }

}  // namespace

int RuleDraws::col() const { return drawnBelow(next(), _grid.cols()); }

int RuleDraws::row() const { return drawnBelow(next(), _grid.rows()); }

int RuleDraws::color() const {
  const int colors = _grid.totalTileColors();
  if (colors <= 0) return Colors::SAND;
  return 1 + drawnBelow(next(), colors);
}

}  // namespace pelloria
