#pragma once

namespace pelloria {

// A cell (col, row), a step in cells (dx, dy) or a size in cells (width, height).
struct GridCell {
  int col = 0;
  int row = 0;
};

}  // namespace pelloria
