/*
 * Draws the board's surface from its current state. redraw() throws away the previous drawing,
 * then walks the grid column by column: a playable cell gets a back and a highlight, another cell
 * gets a border chosen from the tiles around it. Mat and cell pieces share the placemat sprite,
 * while the highlights sit in a layer added after it and are also kept in a table for later
 * access. Borders depend on tiles and not on playability, so tiles have to be in place before
 * redraw() runs.
 */
#include "engine/ui/GridSpaceBacks.h"

#include "engine/Board.h"
#include "engine/model/GridGeometry.h"
#include "engine/ui/GridSpaceBackHighlight.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"

namespace pelloria {
namespace {

constexpr float PLACEMAT_EXTRA_WIDTH = 86;
constexpr float PLACEMAT_EXTRA_HEIGHT = 106;
constexpr float PLACEMAT_SHIFT_X = 18;
constexpr float PLACEMAT_SHIFT_Y = 29;
// Neighbouring pieces overlap by this much so that no hairline shows between them.
constexpr float OVERLAP = 0.5f;

// Called for neighbours without a bounds check: for column 0 the left neighbour is column -1, so
// Board::tileAt() has to accept cells off the grid and answer null for them.
bool isTileAt(const Board& board, int col, int row) { return board.tileAt(col, row) != nullptr; }

std::shared_ptr<platform::Sprite> emptySpaceBorder(const Board& board, int col, int row) {
  auto border = platform::Sprite::create();
  const auto d = static_cast<float>(board.geometry().tileDiameter());
  for (const auto& name : GridSpaceBacks::emptySpaceBorderPieces(board, col, row)) {
    const auto piece = board.services().objects.image(name);
    if (!piece) continue;
    // Pieces pivot on their middle, hence the position of half a cell, and the overlap spreads
    // evenly to both sides.
    platform::centrePivotOnTexture(*piece);
    piece->setWidth(d + OVERLAP);
    piece->setHeight(d + OVERLAP);
    piece->setX(d / 2);
    piece->setY(d / 2);
    border->addChild(piece);
  }
  return border;
}

}  // namespace

// With tiles only above and to the left this gives emptySpaceStraight_0, emptySpaceStraight_3 and
// emptySpaceCornerConcave_0. With a tile only on the lower right diagonal it gives just
// emptySpaceCornerConvex_2. A corner where exactly one of the two sides has a tile gets no corner
// piece.
std::vector<std::string> GridSpaceBacks::emptySpaceBorderPieces(const Board& board, int col, int row) {
  const bool up = isTileAt(board, col, row - 1);
  const bool right = isTileAt(board, col + 1, row);
  const bool down = isTileAt(board, col, row + 1);
  const bool left = isTileAt(board, col - 1, row);
  std::vector<std::string> pieces;
  const auto add = [&pieces](bool condition, const char* prefix, int digit) {
    if (condition) pieces.push_back(prefix + std::to_string(digit));
  };
  add(up, "emptySpaceStraight_", 0);
  add(right, "emptySpaceStraight_", 1);
  add(down, "emptySpaceStraight_", 2);
  add(left, "emptySpaceStraight_", 3);
  // Corners clockwise from the top left: the two sides that meet there, and the diagonal.
  const struct {
    bool sideA, sideB;
    int dc, dr;
  } corners[] = {{left, up, -1, -1}, {right, up, 1, -1}, {right, down, 1, 1}, {left, down, -1, 1}};
  for (int digit = 0; digit < 4; ++digit) {
    const auto& corner = corners[digit];
    add(corner.sideA && corner.sideB, "emptySpaceCornerConcave_", digit);
    add(!corner.sideA && !corner.sideB && isTileAt(board, col + corner.dc, row + corner.dr),
        "emptySpaceCornerConvex_", digit);
  }
  return pieces;
}

void GridSpaceBacks::redraw(const Board& board) {
  destroyDrawing();
  const auto& images = board.services().objects;
  const GridGeometry& grid = board.geometry();
  const auto d = static_cast<float>(grid.tileDiameter());
  const auto gridX = static_cast<float>(grid.gridX());
  const auto gridY = static_cast<float>(grid.gridY());
  const auto gridWidth = static_cast<float>(grid.gridWidth());
  const auto gridHeight = static_cast<float>(grid.gridHeight());

  _placemat = platform::Sprite::create();
  if (const auto mat = images.image("boardPlacemat")) {
    platform::centrePivotOnTexture(*mat);
    // The shift makes the overhang uneven: half of 86 is 43, so the mat reaches 25 px past the
    // grid on the left and 61 on the right, and by the same sum 24 above and 82 below.
    mat->setWidth(gridWidth + PLACEMAT_EXTRA_WIDTH);
    mat->setHeight(gridHeight + PLACEMAT_EXTRA_HEIGHT);
    mat->setX(gridX + gridWidth / 2 + PLACEMAT_SHIFT_X);
    mat->setY(gridY + gridHeight / 2 + PLACEMAT_SHIFT_Y);
    _placemat->addChild(mat);
  }

  _highlightLayer = platform::Sprite::create();
  const BoardModel& cells = board.model();
  _highlights.assign(static_cast<std::size_t>(cells.cols()), {});
  const auto cellLayer = platform::Sprite::create();
  // The cell layer carries the grid origin so that pieces are placed by d alone. The highlights
  // add the origin themselves in initialize(), so their layer stays at 0.
  cellLayer->setX(gridX);
  cellLayer->setY(gridY);
  for (std::size_t col = 0; col < _highlights.size(); ++col) {
    _highlights[col].resize(static_cast<std::size_t>(cells.rows()));
    for (std::size_t row = 0; row < _highlights[col].size(); ++row) {
      const int c = static_cast<int>(col);
      const int r = static_cast<int>(row);
      std::shared_ptr<platform::DisplayObject> piece;
      if (cells.isPlayable(c, r)) {
        auto highlight = GridSpaceBackHighlight::create(*images.tweens, images.image("gridSpaceBackHighlight"));
        highlight->initialize(c, r, grid);
        _highlightLayer->addChild(highlight);
        _highlights[col][row] = std::move(highlight);
        if (auto back = images.image("boardCell")) {
          back->setWidth(d + OVERLAP);
          back->setHeight(d + OVERLAP);
          piece = std::move(back);
        }
      } else {
        piece = emptySpaceBorder(board, c, r);
      }
      // Null when the boardCell picture is missing; the highlight made above stays.
      if (!piece) continue;
      piece->setX(d * c);
      piece->setY(d * r);
      cellLayer->addChild(piece);
    }
  }
  _placemat->addChild(cellLayer);
  addChild(_placemat);
  addChild(_highlightLayer);
}

void GridSpaceBacks::hideAllGridSpaceBackHighlights() {
  for (const auto& column : _highlights)
    for (const auto& highlight : column)
      if (highlight) highlight->hide();
}

void GridSpaceBacks::destroyDrawing() {
  // Each highlight has to stop its own tweens before the table lets go of it.
  for (const auto& column : _highlights)
    for (const auto& highlight : column)
      if (highlight) highlight->destroy();
  _highlights.clear();
  for (auto* layer : {&_placemat, &_highlightLayer}) {
    if (*layer) (*layer)->removeFromParent(true);
    *layer = nullptr;
  }
}

void GridSpaceBacks::destroy() {
  const auto keepAlive = sharedFromThis();
  destroyDrawing();
  removeFromParent(true);
}

}  // namespace pelloria
