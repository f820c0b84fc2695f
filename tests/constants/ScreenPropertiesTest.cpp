/*
 * Checks how ScreenProperties scales a 480 by 762 design space to a stage. The stage size is
 * static state, so each case sets it and then calls updateScaleFactors() before reading the
 * results.
 */
#include "constants/ScreenProperties.h"

#include <gtest/gtest.h>

#include "CaseName.h"

namespace pelloria {
namespace {

struct StageCase {
  const char* name;
  float stageWidth, stageHeight;
  double background, content;
  float backgroundWidth, backgroundHeight, scrimWidth, scrimHeight;
  float contentWidth, contentHeight, offsetX, offsetY;
};

class ScreenPropertiesTest : public testing::TestWithParam<StageCase> {};

TEST_P(ScreenPropertiesTest, FitsTheDesignSpaceAndCoversTheStage) {
  const StageCase& c = GetParam();
  ScreenProperties::StageDimensions = {c.stageWidth, c.stageHeight};
  ScreenProperties::updateScaleFactors();
  EXPECT_NEAR(ScreenProperties::BackgroundScaleFactor, c.background, 1e-4);
  EXPECT_NEAR(ScreenProperties::BackgroundDimensions.x, c.backgroundWidth, 1e-3);
  EXPECT_NEAR(ScreenProperties::BackgroundDimensions.y, c.backgroundHeight, 1e-3);
  EXPECT_NEAR(ScreenProperties::ScrimDimensions.x, c.scrimWidth, 1e-3);
  EXPECT_NEAR(ScreenProperties::ScrimDimensions.y, c.scrimHeight, 1e-3);
  EXPECT_NEAR(ScreenProperties::ContentScaleFactor, c.content, 1e-4);
  EXPECT_NEAR(ScreenProperties::ContentDimensions.x, c.contentWidth, 1e-2);
  EXPECT_NEAR(ScreenProperties::ContentDimensions.y, c.contentHeight, 1e-2);
  EXPECT_NEAR(ScreenProperties::ContentPositionOffset.x, c.offsetX, 1e-2);
  EXPECT_NEAR(ScreenProperties::ContentPositionOffset.y, c.offsetY, 1e-2);
}

// The background takes the larger ratio of stage to design size, the content the smaller. For 540
// by 960 these are 960 / 762 and 540 / 480 = 1.125. The content is then 762 * 1.125 = 857.25 high,
// and half of the remaining 102.75 is the offset of 51.375. The scrim is 1.1 times the background.
INSTANTIATE_TEST_SUITE_P(
    Stages, ScreenPropertiesTest,
    testing::Values(
        StageCase{"DesignSize", 480, 762, 1, 1, 480, 762, 528, 838.2f, 480, 762, 0, 0},
        StageCase{"Taller", 540, 960, 960.0 / 762, 1.125, 428.625f, 762, 471.4875f, 838.2f, 480, 853.33f, 0, 51.375f},
        StageCase{"Wider", 600, 800, 1.25, 800.0 / 762, 480, 640, 528, 704, 571.5f, 762, 48.03f, 0}),
    pelloria::test::CaseName{});

}  // namespace
}  // namespace pelloria
