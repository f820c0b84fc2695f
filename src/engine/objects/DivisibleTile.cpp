/*
 * Sets up a divisible tile as movable sand without toxins, through Tile's own initialize().
 */
#include "engine/objects/DivisibleTile.h"

#include "constants/Colors.h"

namespace pelloria {

void DivisibleTile::initializeAsDivisibleTile(int col, int row, int size, bool isVertical) {
  initialize(col, row, Colors::SAND, size, isVertical, false, 0, true, 0);
}

}  // namespace pelloria
