/*
 * Turns the stage size into the scales, sizes and offset of the background and content layers, all
 * rewritten on each call. StageDimensions must be set to positive values first.
 */
#include "constants/ScreenProperties.h"

#include <algorithm>

namespace pelloria {
namespace {

platform::Point scaledDown(const platform::Point& size, double scale) {
  return {static_cast<float>(size.x / scale), static_cast<float>(size.y / scale)};
}

}  // namespace

void ScreenProperties::updateScaleFactors() {
  const double width = StageDimensions.x;
  const double height = StageDimensions.y;
  const double widthScale = width / ORIGINAL_DIMENSIONS.x;
  const double heightScale = height / ORIGINAL_DIMENSIONS.y;

  // A stage of 960 x 1270 has scales 2 and 1.667. The background takes 2 and measures 480 x 635;
  // the content takes 1.667, measures 576 x 762 and is offset by (80, 0).
  BackgroundScaleFactor = std::max(widthScale, heightScale);
  BackgroundDimensions = scaledDown(StageDimensions, BackgroundScaleFactor);
  // Dividing by 1 / 1.1 enlarges, so the scrim is 10% larger than the background.
  ScrimDimensions = scaledDown(BackgroundDimensions, 1 / 1.1);

  ContentScaleFactor = std::min(widthScale, heightScale);
  ContentDimensions = scaledDown(StageDimensions, ContentScaleFactor);
  ContentPositionOffset = {static_cast<float>((width - ORIGINAL_DIMENSIONS.x * ContentScaleFactor) * 0.5),
                           static_cast<float>((height - ORIGINAL_DIMENSIONS.y * ContentScaleFactor) * 0.5)};
}

}  // namespace pelloria
