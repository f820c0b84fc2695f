/*
 * Holds the tutorial's scripted drags as constant data. Each accessor builds its move on the first
 * call and returns the same shared, read-only object from then on, so callers can hold the pointer
 * or compare moves by it. Cells are written as column, then row.
 */
#include "engine/data/FUESweetMoves.h"

#include "engine/FUESweetMove.h"

namespace pelloria {
namespace {

using Cell = FUESweetMove::Cell;
using Path = std::vector<Cell>;
constexpr std::nullopt_t NONE = std::nullopt;

// The two flags stand side by side, as do the two future cells, so swapped arguments would still
// compile. Moves with `header` set carry an index and a name; the others pass 0 and an empty name.
FUESweetMoves::Move make(bool header, int index, const char* name, Cell tile, std::optional<Cell> partner,
                         std::optional<Path> path, bool whileDragging, bool whileNotDragging,
                         std::optional<Cell> future, std::optional<Cell> futureSize) {
  return std::make_shared<const FUESweetMove>(header, index, name, tile, partner, std::move(path), whileDragging,
                                              whileNotDragging, future, futureSize);
}

}  // namespace

const FUESweetMoves::Move& FUESweetMoves::THE_SHUFFLE() {
  // The path holds steps, not cells: from {1, 0} the steps add up to {3, 1} and end on {4, 1},
  // which is also the future cell.
  static const Move move =
      make(true, 21, "The Shuffle", {1, 0}, Cell{4, 2}, Path{{2, 0}, {1, 0}, {0, 1}}, true, false, Cell{4, 1}, Cell{2, 2});
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::THE_SHUFFLE2() {
  static const Move move =
      make(false, 0, "", {1, 0}, Cell{1, 2}, Path{{1, 0}, {0, 1}, {-1, 0}}, false, true, NONE, NONE);
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::THE_SHUFFLE3() {
  static const Move move = make(false, 0, "", {1, 3}, Cell{5, 1}, NONE, false, false, Cell{4, 1}, Cell{2, 2});
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::FIRST_2x2() {
  // One step left takes {4, 4} to {3, 4}, below the partner at {3, 3}; the 2 by 2 future area from
  // {2, 3} covers both cells.
  static const Move move = make(false, 0, "", {4, 4}, Cell{3, 3}, Path{{-1, 0}}, false, true, Cell{2, 3}, Cell{2, 2});
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::SECOND_2x2() {
  static const Move move = make(false, 0, "", {2, 6}, Cell{4, 6}, Path{{1, 0}}, false, true, Cell{3, 5}, Cell{2, 2});
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::FIRST_MAMA_MATCH() {
  static const Move move = make(false, 0, "", {3, 5}, Cell{2, 3}, Path{{-1, 0}}, false, true, Cell{2, 3}, Cell{2, 4});
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::THE_KERFUFFLE() {
  static const Move move =
      make(true, 103, "The Kerfuffle", {3, 2}, NONE, Path{{-1, 0}, {0, -1}}, false, true, Cell{2, 1}, Cell{2, 4});
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::THE_KERFUFFLE2() {
  static const Move move = make(false, 0, "", {1, 2}, NONE, Path{{-1, 0}, {0, -1}}, false, true, NONE, NONE);
  return move;
}

const FUESweetMoves::Move& FUESweetMoves::THE_BIG_BULLY() {
  // The eleven steps add up to {0, 2}, so this long way round ends at {0, 3}, two rows below its
  // start.
  static const Move move = make(true, 439, "The Big Bully", {0, 1}, NONE,
                                Path{{0, -1}, {2, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 2}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {-1, 0}},
                                true, true, NONE, NONE);
  return move;
}

}  // namespace pelloria
