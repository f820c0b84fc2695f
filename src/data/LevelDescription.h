#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/LevelGrid.h"

namespace pelloria {

// One level of the level file, read with the file's defaults. A level that the game cannot
// build safely carries the reason in `refusal`; the builder must not use any other.
struct LevelDescription {
  static constexpr const char* UNSPECIFIED_KEY = "[unspecified]";
  static constexpr int NO_TUTORIAL = -1;
  static constexpr int RANDOM = -1;  // a specific tile's place or colour drawn at build time

  struct Goals {
    double score = 0;
    int mamaMatches = 0;
    double minTileScore = 0;
    bool doClearGlass = false;
    bool doClearToxins = false;
    bool doClearImmovableTiles = false;
    bool doClearWalls = false;
  };

  struct SpecificTile {
    int col = 0;
    int row = 0;
    int color = 0;
    int size = 0;
    bool isVertical = false;
    bool isDivisibleTile = false;
    bool isImmovable = false;
    int generation = 0;
    int numToxins = 0;
  };

  std::string key = UNSPECIFIED_KEY;
  int fueLevelID = NO_TUTORIAL;
  int numMovesAllowed = 0;
  int numHardMovesAllowed = 0;
  int matchSize = 2;
  int maxTileSize = 3;
  int tileColors = 3;
  bool doShowUndoButton = true;
  Goals goals;
  std::optional<LevelGrid> layout;
  std::optional<LevelGrid> glassSpaces;  // over the layout's columns
  std::vector<SpecificTile> specificTiles;

  std::string refusal;

  bool canBeBuilt() const { return refusal.empty(); }
  // 0 for no glass, else the glass strength ("s" 1, "S" 2).
  int glassStrengthAt(int col, int row) const;
};

}  // namespace pelloria
