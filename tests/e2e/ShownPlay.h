#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "constants/Colors.h"
#include "engine/Board.h"
#include "engine/FUESweetMove.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "engine/ui/FUEUI.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/runtime/HeadlessRuntime.h"

// A player's ways on the play screen, as the screen shows them: the tutorial's drawn paths and
// borders, and level 1's merges on its board of sand.
namespace pelloria::e2e {

// A drag the test's player makes: from the tile's top-left cell, a letter (L, R, U, D) a cell.
struct Drag {
  int col = 0;
  int row = 0;
  std::string finger;
};

inline constexpr std::pair<char, std::pair<int, int>> STEPS[] = {{'R', {1, 0}}, {'L', {-1, 0}}, {'D', {0, 1}}, {'U', {0, -1}}};

inline std::shared_ptr<Tile> tileAt(const Board& board, int col, int row) {
  return board.model().isPlayable(col, row) ? board.tileAt(col, row) : nullptr;
}
inline bool isSmall(const std::shared_ptr<Tile>& tile) {
  return tile && tile->isMovable() && tile->size() == 1 && tile->gridWidth() == 1 && tile->gridHeight() == 1;
}

// The shortest way of the tile's top-left cell to `to` over cells that hold sand or the tile itself,
// or, when `pushes`, also tiles no bigger than it that lie inside where it steps (a drag swaps them);
// empty when there is none.
inline std::string wayThroughSand(const Board& board, const Tile& tile, std::pair<int, int> to, bool pushes) {
  const auto fits = [&](int col, int row) {
    for (int c = col; c < col + tile.gridWidth(); ++c) {
      for (int r = row; r < row + tile.gridHeight(); ++r) {
        const auto there = tileAt(board, c, r);
        if (!there) return false;
        if (there.get() == &tile || there->myColor() == Colors::SAND) continue;
        const bool isInside = there->col() >= col && there->row() >= row &&
                              there->col() + there->gridWidth() <= col + tile.gridWidth() &&
                              there->row() + there->gridHeight() <= row + tile.gridHeight();
        if (!pushes || !there->isMovable() || there->size() > tile.size() || !isInside) return false;
      }
    }
    return true;
  };
  std::map<std::pair<int, int>, std::string> ways{{{tile.col(), tile.row()}, ""}};
  std::vector<std::pair<int, int>> queue{{tile.col(), tile.row()}};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const auto at = queue[i];
    if (at == to) return ways[at];
    for (const auto& [letter, step] : STEPS) {
      const std::pair next{at.first + step.first, at.second + step.second};
      if (ways.count(next) || !fits(next.first, next.second)) continue;
      ways[next] = ways[at] + letter;
      queue.push_back(next);
    }
  }
  return "";
}

// Level 1's player on its board of sand: the cheapest drag that brings a tile beside an equal one
// so that the two merge. Two sisters into a Mini Mama come before two buddies into a sister, buddies
// side by side before one above the other (so that their sister lies flat like the others), and a
// way through sand before one that pushes tiles aside.
inline std::optional<Drag> mergeThroughSand(const Board& board) {
  std::optional<Drag> best;
  std::size_t bestCost = 0;
  for (const auto& a : board.tiles()) {
    for (const auto& b : board.tiles()) {
      if (a == b || a->size() != b->size() || a->myColor() == Colors::SAND || a->myColor() != b->myColor() ||
          a->gridWidth() != b->gridWidth() || !a->isMovable())
        continue;
      const int w = b->gridWidth(), h = b->gridHeight();
      std::vector<std::pair<int, int>> sides;  // where a's top-left cell makes a whole side touch b
      if (h == 1) sides.insert(sides.end(), {{b->col(), b->row() - 1}, {b->col(), b->row() + 1}});
      if (w == 1) sides.insert(sides.begin(), {{b->col() - 1, b->row()}, {b->col() + 1, b->row()}});
      for (std::size_t k = 0; k < sides.size(); ++k) {
        for (const bool pushes : {false, true}) {
          const std::string way = wayThroughSand(board, *a, sides[k], pushes);
          if (way.empty()) continue;
          const std::size_t cost =
              way.size() + (pushes ? 20 : 0) + (a->size() == 1 ? 50 : 0) + (a->size() == 1 && k >= 2 ? 100 : 0);
          if (!best || cost < bestCost) {
            best = Drag{a->col(), a->row(), way};
            bestCost = cost;
          }
          break;
        }
      }
    }
  }
  return best;
}

// The tile's centre on the stage, where the board holds it.
inline platform::Point centreOf(const Tile& tile) {
  const double d = tile.geometry().tileDiameter();
  return {static_cast<float>(tile.geometry().gridX() + (tile.col() + tile.gridWidth() / 2.0) * d),
          static_cast<float>(tile.geometry().gridY() + (tile.row() + tile.gridHeight() / 2.0) * d)};
}

// The way the overlay shows for the forced tile, on the stage: the drawn path's points, or for a
// move without a path, across and then up or down to where the future tile's border asks for it.
inline std::vector<platform::Point> shownWay(FUEUI& fue, const FUESweetMove& move, const Tile& tile) {
  std::vector<platform::Point> way;
  for (const auto& point : fue.drawnPathPoints()) way.push_back(fue.localToGlobal(point));
  if (move.path() || !fue.futureTileBorder() || !move.futureTileGridSize()) return way;
  const auto border = fue.futureTileBorder()->getBounds(nullptr);
  const double d = tile.geometry().tileDiameter();
  const auto size = *move.futureTileGridSize();
  const platform::Point start = centreOf(tile);
  const platform::Point end = {
      static_cast<float>(border.x + border.width / 2 - (size.col - tile.gridWidth()) * d / 2),
      static_cast<float>(border.y + border.height / 2 - (size.row - tile.gridHeight()) * d / 2)};
  return {start, {end.x, start.y}, end};
}

// A pressed finger slid from `finger` through each point of the way in eighths of a cell, a
// frame's worth of time apart (cells of `d`), then held while the board's steps catch up;
// `atPoint` runs at each point. The finger stays down at the last point.
inline void slideAlong(platform::HeadlessRuntime& runtime, platform::Point& finger,
                       const std::vector<platform::Point>& way, double d,
                       const std::function<void(std::size_t)>& atPoint) {
  for (std::size_t k = 0; k < way.size(); ++k) {
    const platform::Point from = finger, to = way[k];
    const int slides = std::max(1, static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / (d / 8))));
    for (int i = 1; i <= slides; ++i) {
      finger = {static_cast<float>(from.x + (to.x - from.x) * i / slides),
                static_cast<float>(from.y + (to.y - from.y) * i / slides)};
      runtime.postTouch({platform::RawTouch::Phase::Moved, finger.x, finger.y});
      runtime.advance(30);
    }
    runtime.advance(300);  // the board's steps towards the finger
    if (atPoint) atPoint(k);
  }
}

// The sweet move in progress made as a player follows what the overlay shows: the finger pressed
// on the forced tile's centre (a path drawn only while the tile is held is read then), slid along
// the shown way and lifted. `atPoint` runs at each point with the tile and the way. False, with
// the finger lifted at once, when there is no forced tile or nothing to follow.
inline bool followShownMove(
    platform::HeadlessRuntime& runtime, FUEUI& fue, const Board& board,
    const std::function<void(const Tile&, const std::vector<platform::Point>&, std::size_t)>& atPoint = {}) {
  const auto move = fue.currentSweetMove();
  const auto tile = board.fueTileForcedToDrag();
  if (!move || !tile) return false;
  platform::Point finger = centreOf(*tile);
  auto way = shownWay(fue, *move, *tile);  // a path shown only while the tile is not held goes at the press
  runtime.postTouch({platform::RawTouch::Phase::Began, finger.x, finger.y});
  runtime.runFrames(2);
  if (way.empty()) way = shownWay(fue, *move, *tile);
  slideAlong(runtime, finger, way, board.geometry().tileDiameter(), [&](std::size_t k) {
    if (atPoint) atPoint(*tile, way, k);
  });
  runtime.postTouch({platform::RawTouch::Phase::Ended, finger.x, finger.y});
  runtime.runFrames(1);
  return !way.empty();
}

}  // namespace pelloria::e2e
