#pragma once

#include <memory>
#include <string>

namespace pelloria {

class Board;
class IBoardHost;
struct LevelDescription;

// Builds a level's cells, glass and first tiles onto the board from the level file read at
// start-up, and sets the level-wide values the game reads (move limit, tutorial id, key, board's
// grid geometry, goals, undo button). It keeps no state.
class LevelMaker {
 public:
  // The level at `levelIndex` of the regular list, or of the bonus list on a bonus level. Gives
  // "" when built, else why not ("level 12: ..."): a level that cannot be built gets no cell
  // and no tile.
  static std::string makeLayoutAndTiles(const std::shared_ptr<IBoardHost>& host, Board& board, int levelIndex);

 private:
  static void actuallyMakeLayoutAndTilesFromXMLObject(const std::shared_ptr<IBoardHost>& host, Board& board,
                                                      const LevelDescription& level);
};

}  // namespace pelloria
