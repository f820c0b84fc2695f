/*
 * Checks how a queued merge is carried out on the model and in which order it is told. Scene lays
 * a small board and describes the merge; the test queues it, clears it with or without damage, and
 * compares the events, written as a string of letters, with the tiles and glass left in the model.
 */
#include "engine/model/BoardClearing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

// A 3 x 2 board: a green pair on the top row, the left one on glass, a wall of strength 1 to
// its right and a flat divisible pair under it.
struct Scene {
  Scene() {
    grid.setGridSize(3, 2);
    model.reset(3, 2);
    model.setGlass(0, 0, 1);
    // The three toxins mark this tile, so the test can tell that its cleared event carries the
    // tile's own value.
    left = put(0, 0, TileValue::Kind::Regular, 1, 1, 3);
    right = put(1, 0, TileValue::Kind::Regular, 1, 1);
    wall = put(2, 0, TileValue::Kind::Wall, 0, 1);
    divisible = put(0, 1, TileValue::Kind::Divisible, 0, 2);
    model.setStrength(wall, 1);
  }

  int put(int col, int row, TileValue::Kind kind, int color, int size, int toxins = 0) {
    std::vector<int> replaced;
    return model.put(col, row, TileValue::make(kind, color, size, false, 1, true, toxins, grid), replaced);
  }
  // The made tile is filled in for a Mama match too, so that case shows the clearing leaving it
  // out.
  MergeEvent pair(bool isMamaMatch) const {
    return {.parts = {{.id = left}, {.id = right}}, .made = {.color = 1, .size = 2}, .isMamaMatch = isMamaMatch};
  }
  // G, W, D: a hit on glass, a wall, a divisible tile ("!" when it broke); C: a tile cleared;
  // M, P: a made tile or a piece added.
  static std::string kinds(const std::vector<ClearEvent>& events) {
    std::string text;
    for (const auto& event : events) {
      if (const auto* hit = std::get_if<DamageEvent>(&event)) {
        // The target's number picks the letter, so this string must keep the order of the
        // DamageEvent::Target values.
        text += "GWD"[static_cast<int>(hit->target)];
        if (hit->isBroken) text += '!';
      } else if (std::holds_alternative<TileClearedEvent>(event)) {
        text += 'C';
      } else {
        text += std::get<TileAddedEvent>(event).source == TileAddedEvent::Source::Made ? 'M' : 'P';
      }
    }
    return text;
  }

  BoardModel model;
  GridGeometry grid;
  BoardClearing clearing;
  int left = 0;
  int right = 0;
  int wall = 0;
  int divisible = 0;
};

TEST(BoardClearingTest, EachMatchedTileDealsItsHitsAndLeavesThenTheMadeTileAndThePiecesCome) {
  const struct {
    const char* name;
    bool isMamaMatch;
    bool withDamage;
    const char* kinds;
    int tilesLeft;
  } cases[] = {
      {"a merge in play", false, true, "G!D!CW!CMPP", 3},
      {"a merge while the level is built", false, false, "CCM", 3},
      {"a Mama match makes no tile", true, true, "G!D!CW!CPP", 2},
  };
  // In play, the left tile breaks its glass and the divisible pair below, then leaves; the right
  // one breaks the wall, but finds the divisible pair already gone. Of four tiles none stays, and
  // one made tile and two pieces make 3. Without damage it is 4 - 2 + 1 = 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    BoardModel& model = scene.model;
    BoardClearing& clearing = scene.clearing;
    const int left = scene.left;
    clearing.queue(scene.pair(c.isMamaMatch), scene.grid);
    EXPECT_EQ(clearing.tilesToClear(), (std::vector<int>{left, scene.right}));
    std::vector<ClearEvent> events;
    clearing.clear(model, scene.grid, c.withDamage, events);
    EXPECT_EQ(Scene::kinds(events), c.kinds);
    EXPECT_TRUE(clearing.tilesToClear().empty());
    EXPECT_EQ(model.tiles().size(), static_cast<std::size_t>(c.tilesLeft));
    EXPECT_EQ(model.cell(0, 0)->glass, c.withDamage ? 0 : 1);
    // With damage the glass and divisible hits come first, so the left tile's event is at index 2,
    // otherwise at 0.
    const auto& cleared = std::get<TileClearedEvent>(events[c.withDamage ? 2 : 0]);
    EXPECT_EQ(cleared.id, left);
    EXPECT_EQ(cleared.value.numToxins, 3);
    EXPECT_EQ(model.tile(left), nullptr);
    for (const auto& event : events) {
      const auto* added = std::get_if<TileAddedEvent>(&event);
      if (!added) continue;
      EXPECT_NE(added->id, BoardModel::NO_TILE);
      EXPECT_EQ(model.tileAt(added->col, added->row), added->id);
      // Nothing is replaced, because the old tiles leave their cells before the new ones are laid.
      EXPECT_TRUE(added->replaced.empty());
    }
  }
}

}  // namespace
}  // namespace pelloria
