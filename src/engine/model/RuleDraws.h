#pragma once

#include <functional>
#include <utility>

namespace pelloria {

class GridGeometry;

// The rules' draws on one board, from one source of numbers in [0, 1): a chance, a column, a
// row and a tile colour of its grid.
class RuleDraws {
 public:
  using Draw = std::function<double()>;

  RuleDraws(const GridGeometry& grid, Draw draw) : _grid(grid), _draw(std::move(draw)) {}

  double next() const { return _draw(); }
  int col() const;
  int row() const;
  // 1 to the grid's colours; sand on a grid without colours.
  int color() const;

 private:
  const GridGeometry& _grid;
  Draw _draw;
};

}  // namespace pelloria
