/*
 * Answers colour queries from constant tables whose row number is the colour id. The public
 * methods test the id with hasRow, directly or through bySize and byId, before a table is indexed.
 * Tile colours take the size as a second index.
 */
#include "constants/Colors.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace pelloria {
namespace {

// One entry per tile size, size 1 first; every size of a colour looks the same for now.
using SizeList = std::vector<std::uint32_t>;
// Rows exist for ids 0 to 3 only, so ID_TOXIN (4) gets 0 as its tile fill and stroke and "" as its
// name. The score burst and highlight tables have a fifth entry for it.
const std::array<SizeList, 4> TILE_FILLS = {SizeList{0x777777}, SizeList{0x059C19}, SizeList{0xFDBB00},
                                            SizeList{0xB525D8}};
const std::array<SizeList, 4> TILE_STROKES = {SizeList{0x777777}, SizeList{0x007006}, SizeList{0xCD7501},
                                              SizeList{0x760699}};
constexpr std::array<std::uint32_t, 5> SCORE_BURST_FILLS = {0xEEEEEE, 0x00FF6A, 0xFFD900, 0xFF367C, 0xFF7F69};
constexpr std::array<std::uint32_t, 5> GRID_SPACE_BACK_HIGHLIGHT_FILLS = {0xEEEEEE, 0x00FF6A, 0xFFD900, 0xFF6ED8,
                                                                          0xFF7F69};
constexpr std::array<const char*, 4> COLOR_NAMES = {"sand", "green", "yellow", "pink"};

template <class Table>
bool hasRow(const Table& table, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < table.size();
}

std::uint32_t bySize(const std::array<SizeList, 4>& table, int colorId, int size) {
  if (!hasRow(table, colorId)) return 0;
  const SizeList& list = table[colorId];
  const int last = static_cast<int>(list.size()) - 1;
  // Sizes count from 1: size 1 reads entry 0, and size 3 on a one-entry list is clamped from 2 to
  // 0. Size 0 or less also takes the first entry. A list must never be empty, since last would be
  // -1 and std::clamp needs its low bound not above its high one.
  return list[std::clamp(size - 1, 0, last)];
}

std::uint32_t byId(std::span<const std::uint32_t> table, int colorId) {
  return hasRow(table, colorId) ? table[colorId] : 0;
}

}  // namespace

std::uint32_t Colors::getTileFill(int colorId, int size) { return bySize(TILE_FILLS, colorId, size); }

std::uint32_t Colors::getTileStroke(int colorId, int size) { return bySize(TILE_STROKES, colorId, size); }

std::uint32_t Colors::getScoreBurstFill(int colorId) { return byId(SCORE_BURST_FILLS, colorId); }

std::uint32_t Colors::getGridSpaceBackHighlightFill(int colorId) {
  return byId(GRID_SPACE_BACK_HIGHLIGHT_FILLS, colorId);
}

std::string Colors::getColorName(int colorId) { return hasRow(COLOR_NAMES, colorId) ? COLOR_NAMES[colorId] : ""; }

}  // namespace pelloria
