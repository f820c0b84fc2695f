/*
 * Checks that the two game event classes carry typed data and a bubbles flag intact through
 * construction, cloning and dispatch. The data travels as std::any, so a reader must cast to the
 * exact type that was stored; a by-value cast to another type throws.
 */
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"

#include <gtest/gtest.h>

#include "platform/events/EventDispatcher.h"

namespace pelloria {
namespace {

TEST(GameEvent, TakesItsDataBeforeTheBubblesFlag) {
  GameEvent event(GameEvent::BUY_EXTRA_MOVES_SUCCESS, GameEvent::ExtraMoves{3}, true);
  EXPECT_TRUE(event.bubbles());
  EXPECT_EQ(std::any_cast<GameEvent::ExtraMoves>(event.data()).moves, 3);

  // Here the flag comes before the data, the reverse of GameEvent's order above.
  GameFlowEvent flow(GameFlowEvent::OPEN_ERROR_POPUP, true,
                     GameFlowEvent::ErrorReport{"ErrorPopup_PurchaseFailed", "x"});
  EXPECT_TRUE(flow.bubbles());
  EXPECT_EQ(std::any_cast<GameFlowEvent::ErrorReport>(flow.data()).reason, "ErrorPopup_PurchaseFailed");
}

TEST(GameEvent, CloneKeepsTypeDataAndBubbles) {
  GameEvent event(GameEvent::FUE_NEXT_BUTTON_CLICKED, GameEvent::FUEStep{1, 4}, true);
  std::shared_ptr<GameEvent> copy = event.clone();
  EXPECT_EQ(copy->type(), "fueNextButtonClicked");
  EXPECT_TRUE(copy->bubbles());
  EXPECT_EQ(std::any_cast<GameEvent::FUEStep>(copy->data()).currentFUEStep, 4);
}

TEST(GameFlowEvent, BuiltWithOnlyATypeCarriesNoData) {
  GameFlowEvent event(GameFlowEvent::OPEN_GAME_OVER_POPUP);
  EXPECT_FALSE(event.bubbles());
  EXPECT_FALSE(event.data().has_value());
}

TEST(GameFlowEvent, ListenersMatchTheTypeTextWhateverTheEventClass) {
  platform::EventDispatcher bus;
  int heard = 0;
  // The listener casts whatever arrives to AdRequest, so both dispatches must carry that type. One
  // names the event by its literal text, the other by the constant, and each adds 1.
  auto listener = platform::makeListener([&](platform::Event& e) {
    heard += std::any_cast<GameFlowEvent::AdRequest>(e.data()).type == "rescueLives";
  });
  bus.addEventListener(GameFlowEvent::ATTEMPT_TO_PLAY_AD, listener);
  bus.dispatchEventWith("attemptToPlayAd", false, GameFlowEvent::AdRequest{"rescueLives", {}});
  GameFlowEvent event(GameFlowEvent::ATTEMPT_TO_PLAY_AD, false, GameFlowEvent::AdRequest{"rescueLives", {}});
  bus.dispatchEvent(event);
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace pelloria
