/*
 * Opens the pause and quit popups over the title screen, presses their buttons by touch and checks
 * the open list, the pause flag, the stored mute setting and the freeing of closed panels. The
 * game is started in SetUp, so each test begins on the title. Flow events go through the bus and
 * are followed by enough time for a popup to appear, while a button press runs a single frame. A
 * test that expects a popup to be gone therefore has to advance the time itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInProcess.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"
#include "core/storage/IStorageManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/IntroPanel.h"
#include "panels/LevelSelectPanel.h"
#include "panels/OptionsPopup.h"
#include "panels/QuitConfirmPopup.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"
#include "platform/runtime/InputData.h"

namespace pelloria {
namespace {

// The pause and quit popups on the real director and panel manager, over the title screen
// (the play screen is not built yet), touched through the runtime.
class PopupFlow : public e2e::GameInProcess {
 protected:
  void SetUp() override {
    GameInProcess::SetUp();
    start();
  }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  void send(const char* type) {
    GameFlowEvent event(type);
    managers().eventBus()->dispatchDisplayEvent(event);
    runtime->advance(500);  // past the appear animation
  }
  // All the touches are queued before the one frame runs, so several presses arrive together,
  // before a popup has had time to disappear.
  void press(const std::shared_ptr<platform::Button>& button, int times = 1) {
    const auto at = button->localToGlobal({button->pivotX(), button->pivotY()});
    for (int i = 0; i < times; ++i) {
      runtime->postTouch({platform::RawTouch::Phase::Began, at.x, at.y});
      runtime->postTouch({platform::RawTouch::Phase::Ended, at.x, at.y});
    }
    runtime->runFrames(1);
  }
  std::optional<StorageValue> stored(const char* key) const { return managers().storageManager()->loadData(key); }

  // The lists are in opening order with the newest panel last, and openPanels is compared with
  // them in full, so an extra panel fails a test too.
  const std::vector<std::string> title{"IntroPanel"};
  const std::vector<std::string> paused{"IntroPanel", "OptionsPopup"};
  const std::vector<std::string> confirming{"IntroPanel", "OptionsPopup", "QuitConfirmPopup"};
};

TEST_F(PopupFlow, PauseMenuCancelAndResumeStepThroughTheOpenList) {
  send(GameFlowEvent::OPEN_OPTIONS_POPUP);
  EXPECT_EQ(openPanels(), paused);
  EXPECT_TRUE(managers().dataManager()->isGamePaused());
  press(top<OptionsPopup>()->menuButton());
  runtime->advance(500);
  EXPECT_EQ(openPanels(), confirming);
  EXPECT_TRUE(managers().dataManager()->isGamePaused()) << "the menu does not resume";

  // A weak pointer watches the popup without owning it. A shared one would keep it alive and make
  // both the expiry check and the census below fail.
  std::weak_ptr<QuitConfirmPopup> confirm = top<QuitConfirmPopup>();
  press(confirm.lock()->closeButton(), 3);
  EXPECT_EQ(openPanels(), confirming) << "still open while it disappears";
  runtime->advance(500);
  EXPECT_EQ(openPanels(), paused) << "closed once, however often cancel was pressed";
  EXPECT_TRUE(confirm.expired());
  EXPECT_EQ(platform::DisplayCensus::count<QuitConfirmPopup>(), 0);

  press(top<OptionsPopup>()->resumeButton());
  // The game resumes with the press itself, before the popup has finished disappearing.
  EXPECT_FALSE(managers().dataManager()->isGamePaused());
  runtime->advance(500);
  EXPECT_EQ(openPanels(), title);
  EXPECT_EQ(platform::DisplayCensus::count<OptionsPopup>(), 0);
}

TEST_F(PopupFlow, QuitFromInsideTheConfirmationClosesEverythingAndFreesIt) {
  send(GameFlowEvent::OPEN_OPTIONS_POPUP);
  send(GameFlowEvent::OPTIONS_POPUP_LEVELS_CLICKED);
  ASSERT_EQ(openPanels(), confirming);
  // The text fields are held weakly as well, so they expire as soon as their panels let go of
  // them.
  const std::weak_ptr<QorTextField> explanation = top<QuitConfirmPopup>()->explanationText();
  const std::weak_ptr<QorTextField> tagline =
      std::dynamic_pointer_cast<IntroPanel>(game()->gameFlowDirector()->activePanels().front())->tagline();
  // The button belongs to a popup that its own press closes, and the whole list has to change
  // within that one frame. The time after it is for what is still to be freed.
  press(top<QuitConfirmPopup>()->quitButton());
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  runtime->advance(1000);
  EXPECT_EQ(platform::DisplayCensus::count<BasePopup>(), 0);
  EXPECT_EQ(platform::DisplayCensus::count<IntroPanel>(), 0);
  EXPECT_TRUE(explanation.expired() && tagline.expired()) << "no text of the popups or the title lives on";
}

TEST_F(PopupFlow, TheMuteButtonShowsTheStateAndStoresEachToggle) {
  // The sound is muted before the popup opens, so the popup has to read the present state and
  // cannot rely on a default.
  managers().soundManager()->muteSoundType(SoundDefines::TYPE_SFX, true);
  send(GameFlowEvent::OPEN_OPTIONS_POPUP);
  const auto options = top<OptionsPopup>();
  EXPECT_TRUE(options->muteButtonMuted()->visible());
  EXPECT_FALSE(options->muteButtonUnmuted()->visible());
  press(options->muteButtonMuted());
  EXPECT_FALSE(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX));
  // The setting is stored as a 64-bit integer, 0 for sound on and 1 for muted, and each press has
  // to write it anew.
  EXPECT_EQ(stored(GameFlowDirector::IS_MUTED), StorageValue(std::int64_t{0}));
  EXPECT_TRUE(options->muteButtonUnmuted()->visible());
  EXPECT_FALSE(options->muteButtonMuted()->visible());
  press(options->muteButtonUnmuted());
  EXPECT_TRUE(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX));
  EXPECT_EQ(stored(GameFlowDirector::IS_MUTED), StorageValue(std::int64_t{1}));
}

TEST_F(PopupFlow, TheLifeWarningShowsOnlyWhileLivesCount) {
  // The limit lies between 9 and 10: a highest level of 9 gives an empty text and 10 gives the
  // warning.
  for (const auto& [highest, text] : std::vector<std::pair<int, std::string>>{{9, ""}, {10, QuitConfirmPopup::LIFE_WARNING}}) {
    managers().dataManager()->playerData()->setHighestLevelAccessible(highest);
    // Nothing closes the first confirmation before the second is asked for, so the topmost one
    // must show the text for the new value.
    send(GameFlowEvent::OPTIONS_POPUP_LEVELS_CLICKED);
    EXPECT_EQ(top<QuitConfirmPopup>()->explanationText()->text(), text) << highest;
  }
}

TEST_F(PopupFlow, TheBackKeyLeadsFromLevelSelectToTheTitleAndQuitsThere) {
  // This pointer keeps the first title panel alive until the test ends, so the census below can
  // count level select panels but not title panels.
  const auto play = std::dynamic_pointer_cast<IntroPanel>(game()->gameFlowDirector()->activePanels().front());
  // The cast gives null if the first open panel is of another type, and the test stops here before
  // using it.
  ASSERT_TRUE(play);
  press(play->playButton());
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  // Level select belongs to no level, so the current level is 0 there.
  EXPECT_EQ(managers().dataManager()->currentLevel(), 0);
  runtime->postKeyDown(platform::KeyData::BACK);
  runtime->runFrames(1);
  EXPECT_EQ(openPanels(), title);
  EXPECT_FALSE(runtime->quitRequested()) << "level select kept the key from quitting";
  EXPECT_EQ(platform::DisplayCensus::count<LevelSelectPanel>(), 0);
  runtime->postKeyDown(platform::KeyData::BACK);
  runtime->runFrames(1);
  EXPECT_TRUE(runtime->quitRequested()) << "the title leaves the key to the device";
}

}  // namespace
}  // namespace pelloria
