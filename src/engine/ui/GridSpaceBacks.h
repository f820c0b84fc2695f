#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace pelloria {

class Board;
class GridSpaceBackHighlight;

// The cells drawn under the board, with one match-preview highlight per cell.
class GridSpaceBacks : public platform::Sprite {
 public:
  using Highlights = std::vector<std::vector<std::shared_ptr<GridSpaceBackHighlight>>>;

  static std::shared_ptr<GridSpaceBacks> create() { return std::shared_ptr<GridSpaceBacks>(new GridSpaceBacks()); }

  // Rebuilds the highlights over the board's current cells, [column][row].
  void redraw(const Board& board);
  void hideAllGridSpaceBackHighlights();
  const Highlights& gridSpaceBackHighlights() const { return _highlights; }
  void destroy();

 protected:
  GridSpaceBacks() = default;

 private:
  void destroyHighlights();

  Highlights _highlights;
};

}  // namespace pelloria
