#pragma once

#include <optional>
#include <vector>

#include "engine/model/BoardClearing.h"
#include "engine/model/BoardMatcher.h"
#include "engine/model/BoardRefill.h"

namespace pelloria {

class BoardClock;

// The sequence after a move, on the model and the board's clock: a real check queues the pairs
// it finds; the clear comes TIME_BETWEEN_CLEARS later, and the next check no sooner than
// MIN_TIME_BETWEEN_CHECKS after the one before and not before the new tiles have grown in; a
// check that finds nothing ends the sequence. The caller feeds the clock and runs what falls
// due: release -> check -> clear and refill -> check ... -> a check that finds nothing.
class BoardCascade {
 public:
  static constexpr double TIME_BETWEEN_CLEARS = 0.2;
  static constexpr double MIN_TIME_BETWEEN_CHECKS = 0.6;

  BoardCascade(BoardModel& model, const GridGeometry& grid, BoardClock& clock)
      : _model(model), _grid(grid), _clock(clock) {}

  // A real check: each merge found, its tiles queued to clear and its tile to come; a Mama
  // match's toxins become the refills' share.
  std::vector<MergeEvent> check(std::optional<BoardMatcher::Held> held);
  // The merges the real checks found since the last move began (the level's build counts as
  // one): the merge sound rises with them.
  int mergesThisMove() const { return _mergesThisMove; }
  void startMove() { _mergesThisMove = 0; }
  // The tiles queued and not yet cleared, in the order queued.
  const std::vector<int>& tilesToClear() const { return _clearing.tilesToClear(); }
  // Starts the countdowns to the clear and to the next check after a check that queued tiles.
  void schedule();
  void forget() { _clearing.forget(); }

  void clear(bool withDamage, std::vector<ClearEvent>& events) { _clearing.clear(_model, _grid, withDamage, events); }
  // New tiles for the empty cells; the next check waits for them to grow in.
  void fill(bool isPostGame, const BoardRefill::ColorAt& colorAt, const BoardRefill::Added& added);
  // The refills' toxin share.
  BoardRefill& refill() { return _refill; }
  const BoardRefill& refill() const { return _refill; }

 private:
  BoardModel& _model;
  const GridGeometry& _grid;
  BoardClock& _clock;
  BoardClearing _clearing;
  BoardRefill _refill;
  bool _isAfterMamaMatch = false;  // the last real check queued a tile of the largest size
  int _mergesThisMove = 0;
};

}  // namespace pelloria
