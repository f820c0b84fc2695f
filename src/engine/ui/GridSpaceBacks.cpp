#include "engine/ui/GridSpaceBacks.h"

#include "engine/Board.h"
#include "engine/ui/GridSpaceBackHighlight.h"

namespace pelloria {

void GridSpaceBacks::redraw(const Board& board) {
  destroyHighlights();
  const auto& spaces = board.gridSpaces();
  _highlights.resize(spaces.size());
  for (std::size_t col = 0; col < spaces.size(); ++col) {
    for (std::size_t row = 0; row < spaces[col].size(); ++row) {
      auto highlight = GridSpaceBackHighlight::create();
      highlight->initialize(static_cast<int>(col), static_cast<int>(row));
      addChild(highlight);
      _highlights[col].push_back(std::move(highlight));
    }
  }
}

void GridSpaceBacks::hideAllGridSpaceBackHighlights() {
  for (const auto& column : _highlights)
    for (const auto& highlight : column) highlight->hide();
}

void GridSpaceBacks::destroyHighlights() {
  for (const auto& column : _highlights)
    for (const auto& highlight : column) highlight->destroy();
  _highlights.clear();
}

void GridSpaceBacks::destroy() {
  destroyHighlights();
  removeFromParent(true);
}

}  // namespace pelloria
