/*
 * Tries page widths in powers of two and keeps the one with the least area. Each trial places the
 * pieces one by one on a skyline, the list of top edges of what is already placed, which stays
 * sorted by x and covers the full width without gaps.
 */
#include "assetgen/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace pelloria::assetgen {

namespace {
// Gives 512 for 300, 256 for 256 and 1 for 0.
int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
}  // namespace

bool AtlasPacker::pack(std::vector<PackRect>& rects, int maxSide) {
  // Sorts indices rather than the rectangles, whose order the caller relies on.
  std::vector<int> order(rects.size());
  std::iota(order.begin(), order.end(), 0);
  // Tall pieces first keeps the skyline flat; the index breaks ties so the layout is stable.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (rects[a].height != rects[b].height) return rects[a].height > rects[b].height;
    return rects[a].width > rects[b].width;
  });
  long area = 0;
  for (const auto& r : rects) area += long(r.width + _padding) * (r.height + _padding);
  // Keep the page of least area; on a tie the squarer one, which suits more GPUs.
  long bestArea = 0;
  int bestWidth = 0;
  for (int width = 256; width <= maxSide; width *= 2) {
    // The area counts padding once per side pair while place() uses it twice, so it is a lower
    // bound and skips only widths that cannot work.
    if (long(width) * maxSide < area || !packInto(rects, order, width, maxSide)) continue;
    const long pageArea = long(_pageWidth) * _pageHeight;
    // The best height is recovered from area and width: after 256 by 1024, a 512 by 512 page ties
    // on area and wins with the shorter long side.
    if (bestWidth == 0 || pageArea < bestArea ||
        (pageArea == bestArea && std::max(_pageWidth, _pageHeight) < std::max(bestWidth, int(bestArea / bestWidth)))) {
      bestArea = pageArea;
      bestWidth = width;
    }
  }
  // Later trials have overwritten the positions, so the winning width is packed once more. On
  // false the positions mean nothing.
  return bestWidth > 0 && packInto(rects, order, bestWidth, maxSide);
}

bool AtlasPacker::packInto(std::vector<PackRect>& rects, const std::vector<int>& order, int width,
                           int maxHeight) {
  _skyline.assign(1, Segment{0, 0, width});
  int used = 0;
  for (int index : order) {
    if (!place(rects[index], width, maxHeight)) return false;
    used = std::max(used, rects[index].y + rects[index].height + _padding);
  }
  _pageWidth = width;
  _pageHeight = nextPowerOfTwo(used);
  return true;
}

bool AtlasPacker::place(PackRect& rect, int pageWidth, int maxHeight) {
  const int w = rect.width + _padding * 2;
  const int h = rect.height + _padding * 2;
  int bestY = INT_MAX, bestX = 0, bestIndex = -1;
  for (std::size_t i = 0; i < _skyline.size(); ++i) {
    const int x = _skyline[i].x;
    // Segments run from left to right, so no later one can fit either.
    if (x + w > pageWidth) break;
    int y = 0;
    for (std::size_t j = i; j < _skyline.size() && _skyline[j].x < x + w; ++j)
      y = std::max(y, _skyline[j].y);
    // The strict comparison keeps the leftmost of equally low spots.
    if (y + h <= maxHeight && y < bestY) {
      bestY = y;
      bestX = x;
      bestIndex = int(i);
    }
  }
  if (bestIndex < 0) return false;
  rect.x = bestX + _padding;
  rect.y = bestY + _padding;
  // Raise the skyline under the new piece.
  std::vector<Segment> next;
  for (const auto& s : _skyline) {
    const int end = s.x + s.width;
    if (end <= bestX || s.x >= bestX + w) {
      next.push_back(s);
      continue;
    }
    // A segment partly under the piece keeps the parts that stick out. A 10 by 10 piece with
    // padding 1 on an empty 256 page leaves 12 to 256 at height 0.
    if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
    if (end > bestX + w) next.push_back({bestX + w, s.y, end - bestX - w});
  }
  next.push_back({bestX, bestY + h, w});
  std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
  _skyline.clear();
  for (const auto& s : next) {
    if (!_skyline.empty() && _skyline.back().y == s.y) _skyline.back().width += s.width;
    else _skyline.push_back(s);
  }
  return true;
}

}  // namespace pelloria::assetgen
