#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/FUESweetMove.h"
#include "engine/data/FUESweetMoves.h"

namespace pelloria::testing {

// The finger's way of a sweet move as a player follows what it shows, one letter (L, R, U, D) a
// cell: along the drawn path, as many cells as each drawn step covers; without a path, across
// and then up or down until the tile's top-left cell is the future tile's.
inline std::string fingerOf(const FUESweetMove& move) {
  std::string finger;
  const auto go = [&finger](int cells, char plus, char minus) { finger.append(std::abs(cells), cells < 0 ? minus : plus); };
  if (move.path()) {
    for (const auto& step : *move.path()) {
      go(step.col, 'R', 'L');
      go(step.row, 'D', 'U');
    }
  } else if (move.futureTileLoc()) {
    go(move.futureTileLoc()->col - move.tileLoc().col, 'R', 'L');
    go(move.futureTileLoc()->row - move.tileLoc().row, 'D', 'U');
  }
  return finger;
}

// A sweet move of a shipped tutorial level and the finger's way that makes it.
struct SweetMovePlay {
  std::shared_ptr<const FUESweetMove> move;
  std::string finger;
};

inline std::vector<SweetMovePlay> played(const std::vector<std::shared_ptr<const FUESweetMove>>& moves) {
  std::vector<SweetMovePlay> plays;
  for (const auto& move : moves) plays.push_back({move, fingerOf(*move)});
  return plays;
}

// Level 2's three shuffles, in their order.
inline std::vector<SweetMovePlay> level2SweetMoves() {
  return played({FUESweetMoves::THE_SHUFFLE(), FUESweetMoves::THE_SHUFFLE2(), FUESweetMoves::THE_SHUFFLE3()});
}

// Level 9's six, in their order: two 2x2 tiles, their Mama match, the Kerfuffle twice and the
// Big Bully.
inline std::vector<SweetMovePlay> level9SweetMoves() {
  return played({FUESweetMoves::FIRST_2x2(), FUESweetMoves::SECOND_2x2(), FUESweetMoves::FIRST_MAMA_MATCH(),
                 FUESweetMoves::THE_KERFUFFLE(), FUESweetMoves::THE_KERFUFFLE2(), FUESweetMoves::THE_BIG_BULLY()});
}

}  // namespace pelloria::testing
