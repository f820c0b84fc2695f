#pragma once

#include <vector>

#include "platform/display/Rectangle.h"

namespace pelloria {

// Where the goal placards' backs stand in the room the HUD leaves them: as large as the room
// allows (never above their own size) and never over one another. They fill columns from the
// room's bottom-right corner upwards, so a further placard stands above the one before it, and
// a full column continues in the next one to its left. The number of columns is the one that
// gives the largest placards; one that gains less than a twentieth over fewer columns is not
// worth spreading the placards towards the middle of the screen.
class GoalPlacardLayout {
 public:
  struct Spot {
    double right = 0;  // of the back
    double bottom = 0;
    double scale = 1;
  };

  static std::vector<Spot> arrange(int count, const platform::Rectangle& room, double width, double height,
                                   double gap);

 private:
  static double scaleFor(int count, int columns, const platform::Rectangle& room, double width, double height,
                         double gap);
};

}  // namespace pelloria
