#include <gtest/gtest.h>

#include "AdFixture.h"
#include "platform/display/NativeRect.h"
#include "platform/sdk/AdPanel.h"

namespace pelloria {
namespace {

class AdPanelPicture : public e2e::AdFixture {
 protected:
  AdPanelPicture() { paints = true; }
};

// The rescue-moves ad over the play screen that ran out of moves: the zone's texts, the
// countdown and the close box on the network's full-screen panel.
TEST_F(AdPanelPicture, TheRescueMovesAdCoversThePlayScreen) {
  levels.level(12, e2e::oneMoveLevel(1, false));
  startWithAds();
  openLevel(12);
  drag(0, 0, "R");
  ASSERT_TRUE(mediator().checkRescueMovesAdAvailability());
  GameFlowEvent attempt(GameFlowEvent::ATTEMPT_TO_PLAY_AD, false, GameFlowEvent::AdRequest{IAdMediator::RESCUE_MOVES_AD, nullptr});
  bus().dispatchDisplayEvent(attempt);
  runtime->advance(2000);
  ASSERT_TRUE(painting->save("rescue-ad-panel.png"));
  const auto panel = platform::MediabrixSdk::device().network().panel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->countdownText().rfind("CLOSES IN 1", 0), 0u) << panel->countdownText();
  EXPECT_EQ(painting->pixel(20, 700), 0x14213Du) << "the panel hides the board";
  const auto box = panel->closeBox()->globalBounds();
  EXPECT_EQ(painting->pixel(static_cast<int>(box.x + 3), static_cast<int>(box.y + 3)), 0x5A6B8Cu);
}

}  // namespace
}  // namespace pelloria
