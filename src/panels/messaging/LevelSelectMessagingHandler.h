#pragma once

#include <memory>

#include "core/messaging/MessagingHandler.h"

namespace pelloria {

// Level select's one scripted sequence: once hat mode is unlocked, the narrator introduces it
// over the scrim while the screen turns its pages and lifts the level buttons it is asked for,
// then invites the player to replay a level. Shown once per device.
class LevelSelectMessagingHandler : public MessagingHandler {
 public:
  static constexpr const char* SEQ_HARD_MODE_INTRO = "seqHardModeIntro";
  static constexpr int LAST_PAGE = 99;  // the screen clamps it to its last page

  static constexpr const char* LINE_READY =
      "You've mastered Pelloria! Every tile bows to you now. Are you ready for a new challenge?";
  static constexpr const char* LINE_HAT_MODE =
      "Hat mode is now on!\nReplay the levels of this chapter to earn a hat on each one.";
  static constexpr const char* LINE_BONUS_LEVEL =
      "Collect every hat of the green levels and the green bonus level opens up!";
  static constexpr const char* LINE_TRY_ONE =
      "A replayed level gives you fewer moves.\nWhy not try this one?";

  static std::shared_ptr<LevelSelectMessagingHandler> create(const std::shared_ptr<ApplicationContext>& context,
                                                             platform::TweenEngine* tweens = nullptr);

  // Called by the screen at the end of each build, once it listens to this handler.
  void onLevelSelectPanelOpened();
  bool isBoardInputAllowed() const { return !isInSequenceNotListeningForEvent(); }

 protected:
  LevelSelectMessagingHandler(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine* tweens);

  void stepToNextMessage() override;

 private:
  void runHardModeIntroStep(int step);
  // The screen turns to the page; the intro goes on when the page tween ends.
  void goToPageThenWait(int page, double delay);
  void awaitStepEvent(const char* type);
  void askScreen(const char* scrimEventType);
};

}  // namespace pelloria
