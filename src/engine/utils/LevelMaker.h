#pragma once

#include <memory>
#include <optional>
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
  struct TileProperties {
    int destructibleWallStrength = 0;
    std::optional<int> tileColor;
    bool isMovable = true;
    bool isDivisibleTile = false;
  };

  static void actuallyMakeLayoutAndTilesFromXMLObject(const std::shared_ptr<IBoardHost>& host, Board& board,
                                                      const LevelDescription& level);
  static void makeGrid(Board& board, const LevelDescription& level);
  static void makeGlassSpaces(Board& board, const LevelDescription& level);
  static void makeSpecificTiles(Board& board, const LevelDescription& level);
  static void makeLayoutTiles(Board& board, const LevelDescription& level);
  static void makeRandomTiles(Board& board);
  static TileProperties propertiesFromCharacter(char character, int col, int row, int size, Board& board);
  static int randomTileColorAvoidingMatches(int col, int row, int size, Board& board);
  // Every cell of the footprint exists, is playable and holds no tile.
  static bool isFootprintFree(const Board& board, int col, int row, int size, bool isVertical);
};

}  // namespace pelloria
