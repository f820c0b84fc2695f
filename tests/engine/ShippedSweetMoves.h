#pragma once

#include <memory>
#include <vector>

#include "engine/FUESweetMove.h"
#include "engine/data/FUESweetMoves.h"

namespace pelloria::testing {

// A sweet move of a shipped tutorial level and the finger's way that makes it at the first try:
// one letter (L, R, U, D) per cell the finger travels, along the tiles' real jumps, so a swap
// with a tile two cells wide takes two letters for its one step.
struct SweetMovePlay {
  std::shared_ptr<const FUESweetMove> move;
  const char* finger;
};

// Level 2's three shuffles, in their order.
inline std::vector<SweetMovePlay> level2SweetMoves() {
  return {{FUESweetMoves::THE_SHUFFLE(), "RRRD"},
          {FUESweetMoves::THE_SHUFFLE2(), "RDL"},
          {FUESweetMoves::THE_SHUFFLE3(), "RRRUU"}};
}

// Level 9's six, in their order: two 2x2 tiles, their Mama match, the Kerfuffle twice and the
// Big Bully.
inline std::vector<SweetMovePlay> level9SweetMoves() {
  return {{FUESweetMoves::FIRST_2x2(), "LL"},         {FUESweetMoves::SECOND_2x2(), "R"},
          {FUESweetMoves::FIRST_MAMA_MATCH(), "L"},   {FUESweetMoves::THE_KERFUFFLE(), "LU"},
          {FUESweetMoves::THE_KERFUFFLE2(), "LU"},    {FUESweetMoves::THE_BIG_BULLY(), "URRRRDDDLLUULL"}};
}

}  // namespace pelloria::testing
