// Every tile a shipped level can make has a picture, up to the Mama tile one size past the
// level's largest (size 5 on a level whose largest size is 4).
#include <sstream>

#include "BoardObjectsFixture.h"
#include "data/LevelDescription.h"

namespace pelloria::test {
namespace {

class ShippedTileImagesTest : public BoardObjectsFixture {};

TEST_F(ShippedTileImagesTest, EveryTileAShippedLevelCanMakeHasAPicture) {
  std::ifstream in(std::string(PELLORIA_BINARY_DIR) + "/" + LevelFile::PATH);
  std::ostringstream text;
  text << in.rdbuf();
  const auto file = LevelFile::read(text.str()).file;
  ASSERT_TRUE(file);
  int largestSizeFour = 0;
  for (bool isBonus : {false, true}) {
    for (int index = 1; index < file->numLevels(isBonus); ++index) {
      const LevelDescription& level = *file->find(index, isBonus);
      largestSizeFour += level.maxTileSize == 4;
      for (int color = 1; color <= std::max(1, level.tileColors); ++color)
        for (int size = 1; size <= level.maxTileSize + 1; ++size)
          for (bool isVertical : {false, true})
            for (bool isMovable : {false, true})
              EXPECT_TRUE(dataManager->getTileTextureForTile(color, size, isVertical, isMovable))
                  << (isBonus ? "bonus level " : "level ") << index << ": colour " << color << " size " << size
                  << (isVertical ? " upright" : " flat") << (isMovable ? "" : " locked");
    }
  }
  EXPECT_GT(largestSizeFour, 0);  // the file has levels whose Mama tiles are of size 5
}

}  // namespace
}  // namespace pelloria::test
