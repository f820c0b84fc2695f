#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace pelloria {

class Board;
class GridSpaceBackHighlight;

// The surface under the board: a placemat under the whole grid, a cell back under every
// playable cell, border pieces in the others facing tiles, and one match-preview highlight
// per playable cell above them.
class GridSpaceBacks : public platform::Sprite {
 public:
  // The tutorial scrim leaves this much of the board uncovered on every side.
  static constexpr int EXTRA_PADDING = 8;

  // [column][row]; null for a cell that is not playable.
  using Highlights = std::vector<std::vector<std::shared_ptr<GridSpaceBackHighlight>>>;

  static std::shared_ptr<GridSpaceBacks> create() { return std::shared_ptr<GridSpaceBacks>(new GridSpaceBacks()); }

  // Frees an earlier drawing, then draws the board's current cells.
  void redraw(const Board& board);
  void hideAllGridSpaceBackHighlights();
  const Highlights& gridSpaceBackHighlights() const { return _highlights; }
  void destroy();

  const std::shared_ptr<platform::Sprite>& placemat() const { return _placemat; }
  const std::shared_ptr<platform::Sprite>& highlightLayer() const { return _highlightLayer; }

  // The atlas names of a non-playable cell's border pieces, in drawing order.
  static std::vector<std::string> emptySpaceBorderPieces(const Board& board, int col, int row);

 protected:
  GridSpaceBacks() = default;

 private:
  void destroyDrawing();

  Highlights _highlights;
  std::shared_ptr<platform::Sprite> _placemat;
  std::shared_ptr<platform::Sprite> _highlightLayer;
};

}  // namespace pelloria
