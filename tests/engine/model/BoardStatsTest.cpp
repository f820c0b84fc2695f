/*
 * Feeds hand-made tiles and glass strengths to the counters and checks the totals. count() starts
 * from fresh statistics, so no case sees another's numbers. The main divide is colour: tiles of
 * colour 0 appear in the colour table, and walls in their own count too, but they stay out of the
 * size, shape, toxin, lock and value figures, which coloured tiles feed.
 */
#include "engine/model/BoardStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelloria {
namespace {

using Slots = std::array<int, BoardStats::NUM_SLOTS>;
using Kind = TileValue::Kind;

// Tiles as the board would hold them, with the footprints of match size 2.
TileValue tile(int color, int size, bool isVertical = false, bool isMovable = true, int toxins = 0,
               int generation = 1) {
  // Both tables are indexed by size: 2 is 2 x 1, 3 is 2 x 2, 4 is 4 x 2 and 5 is 4 x 4. The zeros
  // up to index 9 let a test ask for a size beyond the counted ones without reading past the end.
  constexpr int ACROSS[] = {0, 1, 2, 2, 4, 4, 0, 0, 0, 0};
  constexpr int DOWN[] = {0, 1, 1, 2, 2, 4, 0, 0, 0, 0};
  const int width = ACROSS[size];
  const int height = DOWN[size];
  // An upright tile swaps the two measures, so an upright size 2 is 1 wide and 2 high.
  return {.color = color, .size = size, .isVertical = isVertical, .isMovable = isMovable,
          .generation = color == 0 ? 0 : generation, .numToxins = toxins,
          .gridWidth = isVertical ? height : width, .gridHeight = isVertical ? width : height};
}
TileValue wall(int size, bool isVertical) {
  TileValue value = tile(0, size, isVertical, false);
  value.kind = Kind::Wall;
  return value;
}
TileValue divisible(int size) {
  TileValue value = tile(0, size);
  value.kind = Kind::Divisible;
  return value;
}

BoardStats count(const std::vector<TileValue>& tiles, const std::vector<int>& glass = {}) {
  BoardStats stats;
  // countGlass() adds the strength, not one per pane: {2, 1} makes 3.
  for (int strength : glass) stats.countGlass(strength);
  for (const auto& each : tiles) stats.countTile(each);
  return stats;
}

TEST(BoardStats, SandWallsAndDivisibleTilesCountOnlyAsColourZero) {
  // The second sand tile is locked, upright and carries 2 toxins, yet none of that shows up in the
  // counts below.
  const auto stats = count({tile(0, 1), tile(0, 2, true, false, 2), wall(1, false), wall(2, true), divisible(2)});
  EXPECT_EQ(stats.numTilesOfColor(), (Slots{5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(stats.numTilesOfSize(), (Slots{}));
  EXPECT_EQ(stats.numVerticalTiles(), 0);
  EXPECT_EQ(stats.numHorizontalTiles(), 0);
  EXPECT_EQ(stats.numToxins(), 0);
  EXPECT_EQ(stats.numImmovableTiles(), 0);
  EXPECT_EQ(stats.numWalls(), 2);
  EXPECT_EQ(stats.lowestTileValue(), 0);
  EXPECT_EQ(stats.highestTileValue(), 0);
}

TEST(BoardStats, ColouredTilesCountBySizeShapeToxinsAndLock) {
  auto stats = count({tile(1, 2, true),               // upright
                      tile(2, 2, false),              // flat
                      tile(3, 1, true),               // square, upright or not
                      tile(1, 3, false, false, 2),    // locked, with toxins
                      tile(2, 4, true, true, 1)},
                     {2, 1});
  EXPECT_EQ(stats.numTilesOfColor(), (Slots{0, 2, 2, 1, 0, 0}));
  EXPECT_EQ(stats.numTilesOfSize(), (Slots{0, 1, 2, 1, 1, 0}));
  // Upright are the first and the last tile; flat is only the second. Sizes 1 and 3 have square
  // footprints and count as neither, whatever their flag says.
  EXPECT_EQ(stats.numVerticalTiles(), 2);
  EXPECT_EQ(stats.numHorizontalTiles(), 1);
  EXPECT_EQ(stats.numToxins(), 3);
  EXPECT_EQ(stats.numImmovableTiles(), 1);
  EXPECT_EQ(stats.numGlass(), 3);
  EXPECT_EQ(stats.numWalls(), 0);
  EXPECT_EQ(stats.lowestTileValue(), 1) << "every tile's generation is 1 without classic scoring";
  EXPECT_EQ(stats.highestTileValue(), 1);

  stats.resetAllValues();
  EXPECT_EQ(stats.numTilesOfSize(), (Slots{}));
  EXPECT_EQ(stats.numGlass(), 0);
}

TEST(BoardStats, TheLowestValueStartsFromTheFirstColouredTileNotFromTheScore) {
  // Sand is laid first with generation 0. Were it counted, or were the minimum to start from 0,
  // the lowest value would stay 0 and never reach 3.
  const auto stats = count({tile(0, 1, false, true, 0, 0),  // sand carries no value
                            tile(1, 1, false, true, 0, 5), tile(2, 1, false, true, 0, 3),
                            tile(3, 1, false, true, 0, 7)});
  EXPECT_EQ(stats.lowestTileValue(), 3);
  EXPECT_EQ(stats.highestTileValue(), 7);
}

TEST(BoardStats, ColoursAndSizesOutsideTheTablesCountNowhere) {
  // Each table checks its own index: colour 7 is left out of the colours but its size 1 still
  // counts, and size 9 is left out of the sizes but its colour 1 still counts.
  const auto stats = count({tile(7, 1), tile(1, 9)});
  EXPECT_EQ(stats.numTilesOfColor(), (Slots{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(stats.numTilesOfSize(), (Slots{0, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace pelloria
