/*
 * Runs a script of eight numbered steps that alternate between the narrator's lines and page
 * turns. onLevelSelectPanelOpened() starts it, and each stepToNextMessage() lets the base move on
 * before the matching step runs here. The handler does not touch the screen itself: it dispatches
 * requests to turn a page or lift buttons above the scrim, and goes on when the awaited events
 * come back. The screen must therefore be listening before the sequence starts.
 */
#include "panels/messaging/LevelSelectMessagingHandler.h"

#include <numbers>

#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameMessagingEvent.h"
#include "events/MessagingEvent.h"
#include "events/MessagingScrimEvent.h"
#include "ui/Narrator.h"

namespace pelloria {

namespace {

constexpr double kCentreX = ScreenProperties::ORIGINAL_DIMENSIONS.x / 2;

}  // namespace

std::shared_ptr<LevelSelectMessagingHandler> LevelSelectMessagingHandler::create(
    const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine* tweens) {
  return std::shared_ptr<LevelSelectMessagingHandler>(new LevelSelectMessagingHandler(context, tweens));
}

LevelSelectMessagingHandler::LevelSelectMessagingHandler(const std::shared_ptr<ApplicationContext>& context,
                                                         platform::TweenEngine* tweens)
    : MessagingHandler(context, tweens) {
  // The scrim is laid out in the design space of the screen's messaging layer.
  setStageWidth(static_cast<int>(ScreenProperties::ORIGINAL_DIMENSIONS.x));
  setStageHeight(static_cast<int>(ScreenProperties::ORIGINAL_DIMENSIONS.y));
}

void LevelSelectMessagingHandler::onLevelSelectPanelOpened() {
  const auto managers = CommonManagers::instance();
  const auto data = managers ? managers->dataManager() : nullptr;
  // Zone 0 is the one whose hard mode counts. Missing managers or player data mean no intro this
  // time, without marking it as shown.
  if (!data || !data->playerData() || !data->playerData()->isHardModeZoneUnlocked(0)) return;
  // The screen calls this at each build, so this test keeps the intro from repeating or cutting
  // into a running sequence.
  if (haveShownSequence(SEQ_HARD_MODE_INTRO) || _currentSequenceName) return;
  startSequence(SEQ_HARD_MODE_INTRO);
}

void LevelSelectMessagingHandler::stepToNextMessage() {
  // The base goes first, because the step number read below has to be the new one.
  MessagingHandler::stepToNextMessage();
  if (_currentSequenceName == SEQ_HARD_MODE_INTRO) runHardModeIntroStep(_currentMessageStep);
}

void LevelSelectMessagingHandler::runHardModeIntroStep(int step) {
  switch (step) {
    case 1:
      showScrim(0.8);
      showNarratorBodyAt(140, 609.6, Narrator::ENTHUSIASTIC);
      showSpeechAt(kCentreX, 419.1, LINE_READY);
      break;
    case 2:
      hideNarrator();
      // The narrator is hidden while the page turns; the next line waits for the turn to end.
      goToPageThenWait(0, 0);
      break;
    case 3:
      showNarratorBodyAt(140, 624.84, Narrator::HAPPY);
      showSpeechAt(kCentreX, 457.2, LINE_HAT_MODE);
      askScreen(MessagingScrimEvent::EARLY_LEVEL_SELECT_BUTTONS);
      break;
    case 4:
      // Puts back the buttons lifted in step 3 before their page turns away; steps 6 and 8 do the
      // same for steps 5 and 7.
      returnDisplayObjectsAboveScrimToParents();
      hideNarrator();
      goToPageThenWait(LAST_PAGE, 0.2);
      break;
    case 5:
      showScrim(0.6);
      // An angle of pi is half a turn from the arrow's unrotated direction.
      showCalloutArrowAt(111, 390, std::numbers::pi);
      showNarratorBodyAt(370, 290, Narrator::ENTHUSIASTIC, 0.7);
      showSpeechAt(kCentreX, 110, LINE_BONUS_LEVEL);
      askScreen(MessagingScrimEvent::FIRST_BONUS_LEVEL_BUTTON);
      break;
    case 6:
      returnDisplayObjectsAboveScrimToParents();
      hideCalloutArrow();
      hideNarrator();
      goToPageThenWait(0, 0.3);
      break;
    case 7:
      hideNarratorBody();
      showScrim(0.8);
      showSpeechAt(kCentreX, 624.84, LINE_TRY_ONE);
      // Two ways lead on from here, a tap or the choice of a level, and either one brings step 8.
      // Both are registered before the screen is asked for the button.
      awaitStepEvent(MessagingEvent::INPUT_UP_WHILE_WAITING_FOR_EVENT);
      awaitStepEvent(GameMessagingEvent::LEVEL_SELECTED);
      askScreen(MessagingScrimEvent::EARLIEST_HATLESS_LEVEL_BUTTON);
      break;
    case 8:
      returnDisplayObjectsAboveScrimToParents();
      completeSequence();
      break;
    default:
      break;
  }
}

void LevelSelectMessagingHandler::goToPageThenWait(int page, double delay) {
  // Awaited before asking, so that an answer given at once is not missed.
  awaitStepEvent(GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING);
  // The intro counts on the tween's end event for this request, also when the page asked for is
  // already showing.
  GameMessagingEvent event(GameMessagingEvent::LEVEL_SELECT_GO_TO_PAGE, GameMessagingEvent::GoToPage{page, delay});
  dispatchEvent(event);
}

void LevelSelectMessagingHandler::awaitStepEvent(const char* type) {
  addBranchingPath(type, [this](platform::Event&) {
    // An event that arrives while the intro is not the running sequence is ignored.
    if (_currentSequenceName == SEQ_HARD_MODE_INTRO) stepToNextMessage();
  });
}

void LevelSelectMessagingHandler::askScreen(const char* scrimEventType) {
  MessagingScrimEvent event(scrimEventType);
  dispatchEvent(event);
}

}  // namespace pelloria
