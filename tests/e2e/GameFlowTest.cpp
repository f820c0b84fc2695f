/*
 * Runs the whole game in process on a headless runtime and checks how the director moves between
 * the title, the level select and the play screen. Each test calls start() itself, so one that
 * needs an earlier run's data writes it to the store first. Tests then act through posted touches
 * or events dispatched on the bus, and read the outcome from the open panels, the local store, the
 * captured trace and a census of live display objects. The census and weak pointers show whether a
 * closed panel was really freed, which the list of open panels can't.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameInProcess.h"
#include "core/CommonManagers.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"
#include "core/storage/IStorageManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/IntroPanel.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"

namespace pelloria {
namespace {

class GameFlow : public e2e::GameInProcess {
 protected:
  const GameFlowDirector& director() const { return *game()->gameFlowDirector(); }
  // Looks only at the bottom panel and gives null when it is another kind or nothing is open.
  // Tests use the result unchecked, so the title has to be open when they call it.
  std::shared_ptr<IntroPanel> title() const {
    return director().activePanels().empty() ? nullptr
                                             : std::dynamic_pointer_cast<IntroPanel>(director().activePanels()[0]);
  }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  // Empty when the key isn't in the store, so a bare EXPECT_FALSE on it checks for absence and not
  // for a false value.
  std::optional<StorageValue> stored(const char* key) const { return managers().storageManager()->loadData(key); }
  // Both phases are posted before the single frame, so the touch has begun and ended by the time
  // this returns.
  void tap(float x, float y) {
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->runFrames(1);
  }

  // How often the director named a panel it could not open.
  int notFound(const std::string& name) const {
    // The whole line has to match, prefix and comma included, so a panel whose name merely
    // contains this one isn't counted.
    const std::string line = std::string(Logger::PREFIX) + " " + GameFlowDirector::LOG_PANEL_NOT_FOUND + "," + name;
    return static_cast<int>(std::count(trace.lines.begin(), trace.lines.end(), line));
  }

  // Made with the fixture, before the test body calls start(). Its lines add up over the whole
  // test, so a later check compares against an earlier count.
  testing::TraceCapture trace;
};

TEST_F(GameFlow, AFirstStartShowsTheTitleUnmutedAndStoresNoLevelRequest) {
  start();
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel"}));
  EXPECT_FALSE(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX));
  EXPECT_FALSE(stored(GameFlowDirector::GO_STRAIGHT_TO_LEVEL));
  EXPECT_EQ(platform::DisplayCensus::count<IntroPanel>(), 1);
}

TEST_F(GameFlow, AStoredLevelRequestIsServedOnceByThePlayScreen) {
  storeBeforeStart(GameFlowDirector::GO_STRAIGHT_TO_LEVEL, std::string("12"));
  start();
  EXPECT_EQ(managers().dataManager()->currentLevel(), 12);
  EXPECT_FALSE(managers().dataManager()->isBonusLevel());
  // A served request is overwritten with the integer -1, not removed, and so differs from the
  // string that was stored.
  EXPECT_EQ(stored(GameFlowDirector::GO_STRAIGHT_TO_LEVEL), StorageValue(std::int64_t{-1}));
  EXPECT_EQ(notFound("GamePanel"), 0);
  ASSERT_FALSE(openPanels().empty());
  EXPECT_EQ(openPanels().front(), "GamePanel");
}

TEST_F(GameFlow, TheStoredMuteFollowsTheNumberRulesWhateverItsKind) {
  // A number counts by its whole part, which must be exactly 1: 1.9 mutes and 2 doesn't. Text is
  // read as a number with the spaces around it ignored, so " 1 " mutes and "yes" doesn't.
  const std::vector<std::pair<StorageValue, bool>> cases = {
      {std::int64_t{1}, true}, {1.9, true}, {std::string(" 1 "), true}, {true, true},
      {std::int64_t{0}, false}, {std::int64_t{2}, false}, {std::string("yes"), false}, {std::string(""), false}};
  storeBeforeStart(GameFlowDirector::IS_MUTED, cases[0].first);
  start();
  EXPECT_TRUE(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX));
  // Each further case as a new run would read it.
  for (const auto& [value, muted] : cases) {
    managers().storageManager()->saveData(GameFlowDirector::IS_MUTED, value);
    // A second director beside the game's own, on the same managers. It reads the setting in
    // initialize(), so the value must be saved first, and it is destroyed before the next case
    // makes another.
    auto again = std::make_shared<GameFlowDirector>(CommonManagers::instance());
    again->initialize();
    EXPECT_EQ(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX), muted) << again.get();
    again->destroy();
  }
}

TEST_F(GameFlow, ThePlayButtonLeavesTheTitleWhichIsFreedAndAskedOnlyOnce) {
  start();
  // Weak, so that the test itself doesn't keep the title or its tagline alive.
  std::weak_ptr<IntroPanel> leaving = title();
  std::weak_ptr<QorTextField> tagline = title()->tagline();
  const auto button = title()->playButton();
  // The pivot is the point the button scales around, so the pulse doesn't move it.
  const auto at = button->localToGlobal({button->pivotX(), button->pivotY()});
  runtime->postTouch({platform::RawTouch::Phase::Began, at.x, at.y});
  runtime->postTouch({platform::RawTouch::Phase::Ended, at.x, at.y});
  // Posted before any frame runs, so the second press is already waiting when the first one closes
  // the title.
  runtime->postTouch({platform::RawTouch::Phase::Began, at.x, at.y});
  runtime->postTouch({platform::RawTouch::Phase::Ended, at.x, at.y});
  runtime->runFrames(1);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"})) << "the second press met no title";
  EXPECT_TRUE(leaving.expired());
  EXPECT_EQ(platform::DisplayCensus::count<IntroPanel>(), 0);
  EXPECT_TRUE(tagline.expired());
}

TEST_F(GameFlow, OnlyATouchEndingInTheTopTwentyPixelsRerollsTheTagline) {
  start();
  const std::string first = title()->tagline()->text();
  EXPECT_EQ(first.rfind("Now with ", 0), 0u);
  EXPECT_EQ(first.back(), '!');
  // 20 is the first height outside the strip, while the 19.5 used below is still inside.
  for (float y : {20.0f, 300.0f, 761.0f}) tap(100, y);
  EXPECT_EQ(title()->tagline()->text(), first);
  bool changed = false;
  // A reroll can land on the same tagline again, so one unchanged text proves nothing; twenty
  // tries make a chance failure very unlikely.
  for (int touch = 0; touch < 20 && !changed; ++touch) {
    tap(100, 19.5f);
    changed = title()->tagline()->text() != first;
  }
  EXPECT_TRUE(changed);
}

// Rolled again and again, every tagline fits its box on one line, the longest ones smaller.
TEST_F(GameFlow, EveryTaglineFitsOnOneLine) {
  start();
  auto& tagline = *title()->tagline();
  // Taglines are drawn at random, so many rolls stand in for going through the list. These touches
  // leave the title open, which keeps the reference above valid.
  for (int touch = 0; touch < 150; ++touch) {
    tap(100, 19.5f);
    const auto glyphs = tagline.textBounds().value_or(platform::Rectangle{});
    ASSERT_LE(glyphs.width, tagline.width()) << tagline.text();
    ASSERT_LE(glyphs.height, tagline.height()) << tagline.text() << " takes more than one line";
  }
}

TEST_F(GameFlow, ThePlayButtonPulseIsSetOutrightFromPhaseZero) {
  start();
  // The first title has already pulsed during start(). Asking for the panel again brings a new one
  // whose phase hasn't moved yet.
  GameFlowEvent again(GameFlowEvent::OPEN_INTRO_PANEL);
  managers().eventBus()->dispatchDisplayEvent(again);
  ASSERT_EQ(openPanels(), (std::vector<std::string>{"IntroPanel"}));
  EXPECT_EQ(platform::DisplayCensus::count<IntroPanel>(), 1) << "the first title was freed";
  title()->updateLogic(33);
  // One update takes the phase to 0.06, giving a width scale of about 1.1395. The height runs 0.9
  // ahead, at 0.96, giving about 1.0395.
  EXPECT_NEAR(title()->playButton()->scaleX(), 1 + 0.14 * std::pow(std::cos(0.06), 2), 1e-6);
  EXPECT_NEAR(title()->playButton()->scaleY(), 1 + 0.12 * std::pow(std::cos(0.96), 2), 1e-6);
}

TEST_F(GameFlow, TheLastLevelPopupIsTriedOnceTheLastLevelIsWonAndMarkedSeenOnlyWhenItOpened) {
  start();
  const auto openLevelSelect = [this] {
    GameFlowEvent open(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
    managers().eventBus()->dispatchDisplayEvent(open);
  };
  const auto shown = [this] {
    const auto names = openPanels();
    return std::count(names.begin(), names.end(), "lastUserExperiencePopup");
  };
  openLevelSelect();
  // A try either opens the popup or logs it as not found, so the sum counts tries and zero means
  // none was made.
  EXPECT_EQ(notFound("lastUserExperiencePopup") + shown(), 0) << "level 150 is not won";

  const auto& levels = managers().dataManager()->levelsData()->levels();
  levels.back()->onWonLevel(100);
  managers().dataManager()->setCurrentLevel(150);
  openLevelSelect();
  EXPECT_EQ(notFound("lastUserExperiencePopup"), 0);
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(stored(GameFlowDirector::PLAYER_SEEN_LUE) == StorageValue(std::string("true")), shown() == 1)
      << "marked seen exactly when it opened";
  // Opening the level select also clears the current level, set to 150 above.
  EXPECT_EQ(managers().dataManager()->currentLevel(), 0);

  managers().storageManager()->saveData(GameFlowDirector::PLAYER_SEEN_LUE, std::string("true"));
  // The trace still holds lines from the earlier openings, so only a rise in the count would show
  // a new try.
  const int triedBefore = notFound("lastUserExperiencePopup");
  openLevelSelect();
  EXPECT_EQ(notFound("lastUserExperiencePopup"), triedBefore);
  EXPECT_EQ(shown(), 0) << "never again from the same store";
}

TEST_F(GameFlow, TeardownRemovesOnlyTheDirectorsListeners) {
  start();
  int heard = 0;
  const auto other = platform::makeListener([&heard](platform::Event&) { ++heard; });
  managers().eventBus()->addDisplayEventListener(GameFlowEvent::OPEN_INTRO_PANEL, other);
  game()->gameFlowDirector()->destroy();
  EXPECT_EQ(platform::DisplayCensus::count<IntroPanel>(), 0);
  GameFlowEvent open(GameFlowEvent::OPEN_INTRO_PANEL);
  managers().eventBus()->dispatchDisplayEvent(open);
  // Shows that the bus still delivers the event, so the missing title below is due to the
  // director's removed listener.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(platform::DisplayCensus::count<IntroPanel>(), 0) << "the director no longer listens";
}

}  // namespace
}  // namespace pelloria
