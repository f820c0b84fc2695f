#pragma once

#include <memory>

namespace pelloria {

class Board;
class GridObject;
class Tile;

// The board's particles: toxins flying off, shards of hit glass and walls, sparks around new
// tiles. They only decorate; the board's rules never wait for them.
class ParticleManager {
 public:
  void initialize(const std::shared_ptr<Board>& board) { _board = board; }
  // One board tick.
  void update() {}
  void onKillOneToxin(const Tile&) {}
  void onDoOneDamageToGridObject(const GridObject&) {}
  void onBabyTileAppear(int, int, int, double) {}
  void destroy() { _board.reset(); }

 private:
  std::weak_ptr<Board> _board;
};

}  // namespace pelloria
