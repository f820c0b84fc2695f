/*
 * Checks the colour lookups by tile id and size against fixed values, including ids and sizes
 * outside the tables.
 */
#include "constants/Colors.h"

#include <gtest/gtest.h>

namespace pelloria {
namespace {

// Ids 0 to 3 have names; 4 and -1 lie just outside and give an empty text.
TEST(Colors, NamesTheFourTileColoursAndNothingElse) {
  EXPECT_EQ(Colors::getColorName(0), "sand");
  EXPECT_EQ(Colors::getColorName(1), "green");
  EXPECT_EQ(Colors::getColorName(2), "yellow");
  EXPECT_EQ(Colors::getColorName(3), "pink");
  EXPECT_EQ(Colors::getColorName(4), "");
  EXPECT_EQ(Colors::getColorName(-1), "");
}

TEST(Colors, EverySizeOfAColourSharesItsFillAndStroke) {
  EXPECT_EQ(Colors::getTileFill(2, 1), 0xFDBB00u);
  EXPECT_EQ(Colors::getTileFill(2, 4), 0xFDBB00u);
  EXPECT_EQ(Colors::getTileStroke(1, 3), 0x007006u);
}

TEST(Colors, EffectTablesDifferOnlyInPink) {
  EXPECT_EQ(Colors::getScoreBurstFill(3), 0xFF367Cu);
  EXPECT_EQ(Colors::getGridSpaceBackHighlightFill(3), 0xFF6ED8u);
  for (int id : {0, 1, 2, Colors::ID_TOXIN})
    EXPECT_EQ(Colors::getScoreBurstFill(id), Colors::getGridSpaceBackHighlightFill(id)) << id;
}

// An unknown id gives 0, but a size out of range still gives a colour: id 1 with size 0 or -5
// yields 0x059C19.
TEST(Colors, UnknownIdsAndSizesNeverReadOutsideTheTables) {
  EXPECT_EQ(Colors::getTileFill(4, 1), 0u);
  EXPECT_EQ(Colors::getTileStroke(-1, 1), 0u);
  EXPECT_EQ(Colors::getTileFill(1, 0), 0x059C19u);
  EXPECT_EQ(Colors::getTileFill(1, -5), 0x059C19u);
  EXPECT_EQ(Colors::getScoreBurstFill(5), 0u);
  EXPECT_EQ(Colors::getGridSpaceBackHighlightFill(-1), 0u);
}

}  // namespace
}  // namespace pelloria
