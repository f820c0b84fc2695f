/*
 * Tries column counts from one up to the number of placards, keeps the one whose scale wins, and
 * hands out positions from the bottom-right corner.
 */
#include "engine/ui/GoalPlacardLayout.h"

#include <algorithm>

namespace pelloria {
namespace {

constexpr double WORTH_ANOTHER_COLUMN = 1.05;

int rowsFor(int count, int columns) { return (count + columns - 1) / columns; }

}  // namespace

double GoalPlacardLayout::scaleFor(int count, int columns, const platform::Rectangle& room, double width,
                                   double height, double gap) {
  const int rows = rowsFor(count, columns);
  // Gaps keep their full size and come off the room first, so a room smaller than its gaps gives a
  // negative value here, which ends as scale 0.
  const double across = (room.width - (columns - 1) * gap) / (columns * width);
  const double down = (room.height - (rows - 1) * gap) / (rows * height);
  return std::max(0.0, std::min({1.0, across, down}));
}

std::vector<GoalPlacardLayout::Spot> GoalPlacardLayout::arrange(int count, const platform::Rectangle& room,
                                                                double width, double height, double gap) {
  int columns = 1;
  double scale = scaleFor(count, columns, room, width, height, gap);
  for (int tried = 2; tried <= count; ++tried) {
    const double triedScale = scaleFor(count, tried, room, width, height, gap);
    if (triedScale > scale * WORTH_ANOTHER_COLUMN) {
      columns = tried;
      scale = triedScale;
    }
  }
  const int rows = count > 0 ? rowsFor(count, columns) : 1;
  std::vector<Spot> spots;
  spots.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // Five placards in two columns make three rows, so index 4 falls in column 4 / 3 = 1 and row 4 %
  // 3 = 1, second from the bottom.
  for (int i = 0; i < count; ++i)
    spots.push_back({.right = room.right() - (i / rows) * (scale * width + gap),
                     .bottom = room.bottom() - (i % rows) * (scale * height + gap),
                     .scale = scale});
  return spots;
}

}  // namespace pelloria
