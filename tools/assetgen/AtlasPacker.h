#pragma once

#include <vector>

namespace pelloria::assetgen {

struct PackRect {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// Skyline bottom-left packing into the smallest power-of-two page that holds every rectangle.
class AtlasPacker {
public:
  explicit AtlasPacker(int padding) : _padding(padding) {}

  // Places the rectangles in place; returns false when they do not fit a maxSide page.
  bool pack(std::vector<PackRect>& rects, int maxSide);
  int pageWidth() const { return _pageWidth; }
  int pageHeight() const { return _pageHeight; }

private:
  struct Segment {
    int x;
    int y;
    int width;
  };
  bool packInto(std::vector<PackRect>& rects, const std::vector<int>& order, int width, int maxHeight);
  bool place(PackRect& rect, int pageWidth, int maxHeight);

  int _padding;
  int _pageWidth = 0;
  int _pageHeight = 0;
  std::vector<Segment> _skyline;
};

}  // namespace pelloria::assetgen
