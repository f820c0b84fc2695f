#pragma once

#include <limits>

#include "platform/display/Point.h"

namespace pelloria {

// The portrait design space every screen is laid out in, and how it maps onto the stage:
// the background layer covers the stage, the content layers fit the whole design space,
// centred. The game object writes StageDimensions and calls updateScaleFactors() at start
// and on every resize.
class ScreenProperties {
 public:
  static constexpr platform::Point ORIGINAL_PORTRAIT_DIMENSIONS = {480, 762};
  static constexpr platform::Point ORIGINAL_DIMENSIONS = ORIGINAL_PORTRAIT_DIMENSIONS;

  inline static platform::Point StageDimensions{};  // device pixels
  inline static double BackgroundScaleFactor = std::numeric_limits<double>::quiet_NaN();
  inline static platform::Point BackgroundDimensions{};
  inline static platform::Point ScrimDimensions{};
  inline static double ContentScaleFactor = std::numeric_limits<double>::quiet_NaN();
  inline static platform::Point ContentDimensions{};
  inline static platform::Point ContentPositionOffset{};

  static void updateScaleFactors();
};

}  // namespace pelloria
