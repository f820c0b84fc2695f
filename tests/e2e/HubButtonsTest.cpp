/*
 * Presses the level select buttons in the running game and checks what changes: the stored flags,
 * the button shown, the panels open and the calls made to the game service. Tests put what the
 * player already has into storage before start(), then win levels and open the screen. The
 * service's script decides how a sign-in is answered, and the answer takes frames to arrive.
 * HubPicture repeats the set-up on a runtime that paints, so that pixels can be compared too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "PaintingRuntime.h"
#include "constants/AnalyticsTags.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"
#include "core/storage/IStorageManager.h"
#include "core/ui/QorTextField.h"
#include "game/achievements/AchievementManager.h"
#include "panels/CreditsPopup.h"
#include "panels/ErrorPopup.h"
#include "panels/GameOverNarratorLines.h"
#include "panels/GameOverPopup.h"
#include "engine/effects/HatFountainEffect.h"
#include "panels/MuteToggle.h"
#include "panels/SignInPair.h"
#include "platform/display/Button.h"
#include "platform/sdk/GameServiceExtension.h"
#include "ui/LevelButtonsContainer.h"

namespace pelloria {
namespace {

// Level select's mute, sign-in, achievements, credits and hat-mode buttons on the real director,
// over the game-service stand-in of the process.
class HubButtons : public e2e::EconomyFixture {
 protected:
  // The tests that win 26 levels or more store 1 under this key before the start, or the intro
  // could lie over the buttons they tap and measure.
  static constexpr const char* HAT_MODE_INTRO_SEEN = "seq_seqHardModeIntro";  // no scrim over the screen
  platform::GameServiceExtension& service() const { return *platform::GameServiceExtension::installed(); }
  // Counts requests and not answers, so a sign-in left hanging is counted too.
  long signInCalls() const {
    const auto& calls = service().calls();
    return std::count(calls.begin(), calls.end(), std::string("signIn"));
  }
  // A key that is not there gives false, which tells a stored 0 from nothing stored at all.
  bool stored(const char* key, std::int64_t value) const {
    const auto found = managers().storageManager()->loadData(key);
    return found && *found == StorageValue(value);
  }
};

TEST_F(HubButtons, MuteFlipsTheEffectsStoresTheFlagAndShowsTheOtherButton) {
  start();
  const auto screen = openLevelSelect();
  // Each button stands for the present state and a tap moves to the other: the unmuted one shows
  // while effects are heard, and tapping it mutes them.
  const MuteToggle& mute = *screen->muteToggle();
  ASSERT_TRUE(mute.unmutedButton()->visible());
  EXPECT_FALSE(mute.mutedButton()->visible());
  tap(*mute.unmutedButton());
  EXPECT_TRUE(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX));
  EXPECT_TRUE(stored(GameFlowDirector::IS_MUTED, 1));
  EXPECT_TRUE(mute.mutedButton()->visible());
  EXPECT_FALSE(mute.unmutedButton()->visible());
  tap(*mute.mutedButton());
  EXPECT_FALSE(managers().soundManager()->isSoundTypeMuted(SoundDefines::TYPE_SFX));
  EXPECT_TRUE(stored(GameFlowDirector::IS_MUTED, 0));
  EXPECT_TRUE(mute.unmutedButton()->visible());
}

TEST_F(HubButtons, ASignInIsAskedOnceUntilTheAnswerAndSignOutShowsSignInAgain) {
  // Stored before the start, so that the count of 1 below comes from the first tap and not from a
  // sign-in at start-up.
  storeSignedOutPlayer();
  start();
  const auto screen = openLevelSelect();
  const SignInPair& pair = *screen->signInPair();
  ASSERT_TRUE(pair.signInButton()->visible());
  EXPECT_FALSE(pair.signOutButton()->visible());
  auto script = platform::GameServiceExtension::Script{};
  // With no answer coming, the pair stays in its waiting state and the second tap has to go
  // unheard.
  script.signIn = platform::SandboxSettings::SignIn::Hang;
  service().setScript(script);
  tap(*pair.signInButton());
  tap(*pair.signInButton());
  EXPECT_EQ(signInCalls(), 1) << "the button takes no touches until an answer";
  // The default script lets a sign-in succeed, so the next tap gets an answer.
  service().setScript({});
  runtime->postDeactivate();
  runtime->postActivate();  // the refresh of a return lets it take touches again
  runtime->runFrames(1);
  tap(*pair.signInButton());
  runtime->runFrames(2);
  EXPECT_EQ(signInCalls(), 2);
  EXPECT_TRUE(pair.signOutButton()->visible()) << "refreshed on the sign-in's answer";
  EXPECT_FALSE(pair.signInButton()->visible());
  tap(*pair.signOutButton());
  EXPECT_TRUE(pair.signInButton()->visible());
  EXPECT_FALSE(service().isSignedIn());
}

TEST_F(HubButtons, AFailedSignInShowsOnlyATextWorthShowing) {
  const std::string configured = SignInPair::CONFIGURATION_PROBLEM_TEXT;
  // One leading "Auth failed!" and one star after it are dropped, and what is left is shown. The
  // prefix goes only once and a star at the end stays, as the doubled prefix and "Code 7*" show.
  // An empty rest or the general try-later text gives nothing, and a text that speaks of a wrong
  // configuration is replaced as a whole by the fixed one.
  for (const auto& [message, shown] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"", std::nullopt},
           {"Auth failed!", std::nullopt},
           {"Auth failed!*", std::nullopt},
           {"Auth failed!*There was a problem with sign in. Try later", std::nullopt},
           {"Auth failed!No network", "No network"},
           {"Auth failed!*Code 7*", "Code 7*"},
           {"Auth failed!Auth failed!", "Auth failed!"},
           {"Auth failed!*x The application is incorrectly configured. y", configured}})
    EXPECT_EQ(SignInPair::failureText(message), shown) << message;
}

TEST_F(HubButtons, ASignInRefusedWithAReasonOpensTheErrorPopupWithIt) {
  storeSignedOutPlayer();
  start();
  const auto screen = openLevelSelect();
  auto script = platform::GameServiceExtension::Script{};
  script.signIn = platform::SandboxSettings::SignIn::Fail;
  script.signInFailure = "The sandbox said no";
  service().setScript(script);
  tap(*screen->signInPair()->signInButton());
  // Half a second covers both the service's answer and the opening of the popup.
  runtime->advance(500);
  ASSERT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel", "ErrorPopup"}));
  EXPECT_EQ(top<ErrorPopup>()->message()->text(), "The sandbox said no");
  EXPECT_TRUE(screen->signInPair()->signInButton()->visible());
  // A refusal is an answer too, so the button takes touches again, unlike after a sign-in that
  // hangs.
  EXPECT_TRUE(screen->signInPair()->signInButton()->touchable());
}

TEST_F(HubButtons, CreditsShowOnceLevelTwentyEightIsOpenAndOpenTheCredits) {
  storeBeforeStart(HAT_MODE_INTRO_SEEN, std::int64_t{1});
  start();
  winUpTo(26);
  EXPECT_FALSE(openLevelSelect()->creditsButton()->visible()) << "highest accessible 27";
  // One more win makes 28 the highest accessible level, the first at which the credits button
  // shows.
  winUpTo(27);
  const auto screen = openLevelSelect();
  ASSERT_TRUE(screen->creditsButton()->visible());
  tap(*screen->creditsButton());
  runtime->advance(500);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel", "creditsPopup"}));
}

TEST_F(HubButtons, TheHatModePairIsBuiltOffTheScreenAndFlipsTheModeWhenPressed) {
  start();
  const auto screen = openLevelSelect();
  const auto on = screen->hatModeOnButton();
  const auto off = screen->hatModeOffButton();
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->parent(), nullptr);
  EXPECT_EQ(off->parent(), nullptr);
  EXPECT_TRUE(on->visible());
  EXPECT_FALSE(off->visible());
  // The buttons have no parent and cannot be reached by a touch on the stage, so the press is sent
  // to the button itself. The on button shows that the mode is on, and pressing it turns the mode
  // off.
  platform::Event press(platform::Event::TRIGGERED);
  on->dispatchEvent(press);
  EXPECT_FALSE(managers().dataManager()->isHardModeEnabled());
  EXPECT_TRUE(off->visible());
  EXPECT_FALSE(on->visible());
}

TEST_F(HubButtons, TheRowStandsOnTheBottomLineAndLeavingDropsTheListeners) {
  storeBeforeStart(HAT_MODE_INTRO_SEEN, std::int64_t{1});
  start();
  winUpTo(27);
  const auto screen = openLevelSelect();
  // Takes the middle of the box on the stage, so buttons of different heights can be compared on
  // one line.
  const auto centreY = [](platform::DisplayObject& object) {
    const auto box = object.getBounds(nullptr);
    return box.y + box.height / 2;
  };
  auto& mute = *screen->muteToggle()->unmutedButton();
  const auto muteBox = mute.getBounds(nullptr);
  // The mute button's lower edge is 16 above the stage's bottom, at 746.
  EXPECT_NEAR(muteBox.y + muteBox.height, 762 - 16, 0.5);
  // The casts give the braced list a single element type, which the loop needs.
  for (platform::DisplayObject* other : {static_cast<platform::DisplayObject*>(screen->signInPair()->signInButton().get()),
                                         static_cast<platform::DisplayObject*>(screen->achievementsButton().get()),
                                         static_cast<platform::DisplayObject*>(screen->creditsButton().get())})
    EXPECT_NEAR(centreY(*other), centreY(mute), 0.5);
  // From left to right the row reads mute, credits, achievements, sign-in.
  const float signInX = screen->signInPair()->signInButton()->x();
  EXPECT_GT(signInX, screen->achievementsButton()->x());
  EXPECT_GT(screen->achievementsButton()->x(), screen->creditsButton()->x());
  EXPECT_LT(mute.x(), screen->creditsButton()->x());
  // The manager is fetched before the screen is left and asked afterwards. A listener still on it
  // would let the closed screen go on hearing status updates.
  const auto achievements = managers().achievementManager();
  send(GameFlowEvent::OPEN_INTRO_PANEL);
  runtime->advance(100);
  EXPECT_FALSE(achievements->hasEventListener(GameFlowEvent::GAME_SERVICE_STATUS_UPDATED));
}

// The hub and the end of a won level painted by the software renderer into PNGs under the build
// folder.
class HubPicture : public HubButtons {
 protected:
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override { return painting; }
  // Reads the painted colour at the middle of the object's box, cut down to whole pixels.
  std::uint32_t pixelAt(platform::DisplayObject& object) const {
    const auto box = object.getBounds(nullptr);
    return painting->pixel(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height / 2));
  }

  // Held under its own type, since save and pixel are needed by the tests, and ready before
  // makeRuntime hands it to the base fixture.
  std::shared_ptr<e2e::PaintingRuntime> painting = std::make_shared<e2e::PaintingRuntime>();
};

TEST_F(HubPicture, TheHubSignedInShowsMuteSignOutTrophyAndCredits) {
  storeBeforeStart(HAT_MODE_INTRO_SEEN, std::int64_t{1});
  start();
  winUpTo(30);
  // Signed in through the service and before the screen opens, so the pair has to come up with
  // sign-out showing.
  service().signIn();
  runtime->runFrames(2);
  const auto screen = openLevelSelect();
  runtime->advance(400);
  ASSERT_TRUE(painting->save("hub-signed-in.png"));
  ASSERT_TRUE(screen->signInPair()->signOutButton()->visible());
  ASSERT_TRUE(screen->creditsButton()->visible());
  // A spot halfway across, just above the row's bottom line at 746, gives the colour the buttons
  // are compared with.
  const std::uint32_t floor = painting->pixel(240, 745);
  for (platform::DisplayObject* button :
       {static_cast<platform::DisplayObject*>(screen->muteToggle()->unmutedButton().get()),
        static_cast<platform::DisplayObject*>(screen->signInPair()->signOutButton().get()),
        static_cast<platform::DisplayObject*>(screen->achievementsButton().get()),
        static_cast<platform::DisplayObject*>(screen->creditsButton().get())})
    EXPECT_NE(pixelAt(*button), floor) << "each button shows over the background";
}

TEST_F(HubPicture, AHatModeWinThrowsHatsShowsTheNextHatAndTheTip) {
  start();
  winUpTo(11);
  managers().dataManager()->levelsData()->levels()[11]->onFulfilledAllCriteria(1);
  // The won hat-mode level is written straight into the data instead of being played. All of it
  // has to be in place before the event below, for the popup is opened from it.
  auto& data = *managers().dataManager();
  data.setIsHardMode(true);
  data.setCurrentLevel(10);
  data.setNumGoalCriteria(1);
  data.setAreAllGoalsFulfilled(true);
  send(GameFlowEvent::OPEN_GAME_OVER_POPUP);
  runtime->advance(2200);
  const auto popup = top<GameOverPopup>();
  ASSERT_TRUE(popup && popup->hatFountain() && popup->hatStatus());
  ASSERT_TRUE(painting->save("game-over-hat-mode-win.png"));
  EXPECT_EQ(popup->narratorText()->text(), GameOverNarratorLines::undoTip().text);
  // A point in the corner, taken as the scrim's colour with nothing drawn over it.
  const std::uint32_t scrim = painting->pixel(4, 4);
  EXPECT_NE(pixelAt(*popup->hatStatus()->getChildAt(1)), scrim) << "the next level's hat";
  int hatsShown = 0;
  for (int hat = 0; hat < HatFountainEffect::NUM_HATS; ++hat) {
    const auto box = popup->hatFountain()->hat(hat)->getBounds(nullptr);
    // A hat counts only if its whole box is on the stage and its middle differs from the scrim.
    // The box is tested first, so no pixel is read for a hat that has flown off.
    hatsShown += box.x > 0 && box.y > 0 && box.x + box.width < 480 && box.y + box.height < 762 &&
                 pixelAt(*popup->hatFountain()->hat(hat)) != scrim;
  }
  EXPECT_GT(hatsShown, 0) << "the fountain's hats fly over the screen";
}

}  // namespace
}  // namespace pelloria
