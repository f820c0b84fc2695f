/*
 * Drives the level-select intro through its seven steps against a small fake of the screen, with
 * time moved by hand through a tween engine. The handler asks for pages and buttons by events; the
 * fake answers by moving its page, reporting the end of that move on the bus, and handing over the
 * buttons to lift. Taps and bus events then carry the handler to its next step. The fixture owns
 * the context, managers, bus and tweens that the fake borrows, so the fake has to go first. A
 * folder that outlives a restart lets the tests check that the finished intro stays recorded.
 */
#include "panels/messaging/LevelSelectMessagingHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/config/ConfiguredContext.h"
// After the fixture, whose includes come first.
#include "core/CommonManagers.h"
#include "core/assets/IFileManager.h"
#include "core/assets/PreloadedFiles.h"
#include "core/eventbus/EventBusProxy.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/storage/IStorageManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelFile.h"
#include "data/PlayerData.h"
#include "events/GameMessagingEvent.h"
#include "events/MessagingEvent.h"
#include "events/MessagingScrimEvent.h"
#include "game/GameLayerManagers.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/TweenEngine.h"
#include "ui/Narrator.h"

namespace pelloria {
namespace {

// The handler with its step counter in view.
class IntroProbe : public LevelSelectMessagingHandler {
 public:
  static std::shared_ptr<IntroProbe> create(const std::shared_ptr<ApplicationContext>& context,
                                            platform::TweenEngine& tweens) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    return std::shared_ptr<IntroProbe>(new IntroProbe(context, tweens));
  }
  // The step number counts only while a sequence is named; without one the probe reports 0, which
  // the tests read as "no intro running".
  int step() const { return _currentSequenceName ? _currentMessageStep : 0; }

 private:
  IntroProbe(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine& tweens)
      : LevelSelectMessagingHandler(context, &tweens) {}
};

// Level select as the handler sees it: three layers, a grid of 7 pages of which the last holds
// the bonus buttons, answering the handler's four requests the way the real screen does.
class FakeLevelSelect {
 public:
  static constexpr int NUM_PAGES = 7;

  FakeLevelSelect(std::shared_ptr<ApplicationContext> context, IQorEventBus& bus, platform::TweenEngine& tweens)
      : _context(std::move(context)), _bus(bus), _tweens(tweens) {
    // Layer 0 takes the background taps, layer 1 holds the level and bonus buttons, and layer 2 is
    // the one given to the handler for its own display.
    for (int i = 0; i < 3; ++i) {
      layers.push_back(platform::Sprite::create());
      screen->addChild(layers.back());
    }
    for (int level = 1; level <= 24; ++level) {
      auto button = platform::Quad::create(60, 60);
      // Four columns, 110 apart, and rows 100 apart. Level 6 has index 5, so it lands at x = 20 +
      // 1 * 110 = 130 and y = 100 + 1 * 100 = 200; the integer division has to come before the
      // multiplication.
      button->setX(static_cast<float>(20 + (level - 1) % 4 * 110));
      button->setY(static_cast<float>(100 + (level - 1) / 4 * 100));
      // The listener is declared further down, but member initializers run before the constructor
      // body, so it is ready here.
      button->addEventListener(platform::TouchEvent::TOUCH, _onLevelTouch);
      layers[1]->addChild(button);
      levelButtons.push_back(button);
    }
    layers[1]->addChild(bonusButton);
  }
  // A test may have called destroy() itself; the null check there makes this second call do
  // nothing.
  ~FakeLevelSelect() { destroy(); }

  // What the screen's build ends with.
  void build() {
    // The request listeners are attached before the panel is reported open, because that report
    // starts the intro and its requests must find someone to answer them.
    handler = IntroProbe::create(_context, _tweens);
    handler->initialize(screen, layers[2], "BPReplay-WithShadow");
    handler->addEventListener(GameMessagingEvent::LEVEL_SELECT_GO_TO_PAGE, _onGoToPage);
    for (const char* type : {MessagingScrimEvent::EARLY_LEVEL_SELECT_BUTTONS,
                             MessagingScrimEvent::FIRST_BONUS_LEVEL_BUTTON,
                             MessagingScrimEvent::EARLIEST_HATLESS_LEVEL_BUTTON})
      handler->addEventListener(type, _onLift);
    handler->onLevelSelectPanelOpened();
  }
  void destroy() {
    if (!handler) return;
    // The same listener objects that build() attached are taken off again, which is why they are
    // kept as members instead of being made on the spot.
    handler->removeEventListener(GameMessagingEvent::LEVEL_SELECT_GO_TO_PAGE, _onGoToPage);
    for (const char* type : {MessagingScrimEvent::EARLY_LEVEL_SELECT_BUTTONS,
                             MessagingScrimEvent::FIRST_BONUS_LEVEL_BUTTON,
                             MessagingScrimEvent::EARLIEST_HATLESS_LEVEL_BUTTON})
      handler->removeEventListener(type, _onLift);
    handler->destroy();
    // Clearing the pointer marks the screen as left, so build() can follow with a fresh handler on
    // the same layers and buttons.
    handler.reset();
  }

  // The grid: clamps, moves the pages for 0.4 s, then reports, also for the same page.
  void setCurrentPage(int page) {
    // A page past the end becomes the last one: with 7 pages, 99 turns into 6.
    currentPage = std::clamp(page, 0, NUM_PAGES - 1);
    // The call is registered under this screen, so killDelayedCallsTo() with the screen's address
    // can drop it.
    _tweens.delayedCall(0.4, [this] {
      _bus.dispatchDisplayEventWith(GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING);
    }, {}, this);
  }
  void touch(const std::shared_ptr<platform::DisplayObject>& target, platform::TouchPhase phase) {
    // The touch names its target outright and is dispatched there, so no hit test and no button
    // position plays a part.
    platform::TouchEvent event({platform::Touch(1, phase, {5, 5}, target)});
    target->dispatchEvent(event);
  }
  void tap(const std::shared_ptr<platform::DisplayObject>& target) {
    // Both phases are sent because a level button reacts only to the Ended one.
    touch(target, platform::TouchPhase::Began);
    touch(target, platform::TouchPhase::Ended);
  }
  void tapBackground() { tap(layers[0]); }

  std::shared_ptr<platform::Sprite> screen = platform::Sprite::create();
  std::vector<std::shared_ptr<platform::Sprite>> layers;
  std::vector<std::shared_ptr<platform::Quad>> levelButtons;
  std::shared_ptr<platform::Quad> bonusButton = platform::Quad::create(60, 60);
  std::shared_ptr<IntroProbe> handler;
  int currentPage = 3;
  std::vector<std::string> requests;  // "page 0 after 0", "earlyLevelSelectButtons", ...
  int selectedLevel = 0;

 private:
  std::shared_ptr<ApplicationContext> _context;
  IQorEventBus& _bus;
  platform::TweenEngine& _tweens;
  platform::Listener _onGoToPage = platform::makeListener([this](platform::Event& event) {
    const auto go = std::any_cast<GameMessagingEvent::GoToPage>(event.data());
    const double delay = go.delay.value_or(0);
    // The delay is noted in whole tenths of a second, which keeps floating-point digits out of the
    // expected strings: 0.3 s becomes "after 3".
    requests.push_back("page " + std::to_string(go.page) + " after " + std::to_string(std::lround(delay * 10)));
    // The page is copied into the callback, since the event and its data may be gone when the
    // delay is over. The total wait is the delay plus the 0.4 s move, so 0.3 s makes 0.7 s.
    _tweens.delayedCall(delay, [this, page = go.page] { setCurrentPage(page); }, {}, this);
  });
  platform::Listener _onLift = platform::makeListener([this](platform::Event& event) {
    requests.push_back(event.type());
    // The flag passed along decides whether a lifted button can still be pressed: levels 1 to 12
    // and the bonus button are only shown, while level 3 is an invitation and stays touchable.
    if (event.type() == MessagingScrimEvent::EARLY_LEVEL_SELECT_BUTTONS)
      handler->addDisplayObjects({levelButtons.begin(), levelButtons.begin() + 12}, false);
    else if (event.type() == MessagingScrimEvent::FIRST_BONUS_LEVEL_BUTTON)
      handler->addDisplayObjects({bonusButton}, false);
    else
      handler->addDisplayObjects({levelButtons[2]}, true);  // level 3 has no hat yet
  });
  // A pressed level tells the bus first, then the screen acts on it.
  platform::Listener _onLevelTouch = platform::makeListener([this](platform::Event& event) {
    // Only the level buttons carry this listener, so the search finds its button. The index gives
    // the level: index 2 is level 3.
    const auto it = std::find_if(levelButtons.begin(), levelButtons.end(),
                                 [&](const auto& button) { return button.get() == event.currentTarget(); });
    const auto* touch = static_cast<platform::TouchEvent&>(event).getTouch(it->get(), platform::TouchPhase::Ended);
    // The Began half of a tap ends here, so one tap selects once.
    if (!touch) return;
    // This dispatch can end the intro and move the button back to its layer. The vector of buttons
    // is not changed by that, so the iterator still holds on the next line.
    _bus.dispatchDisplayEventWith(GameMessagingEvent::LEVEL_SELECTED);
    selectedLevel = static_cast<int>(it - levelButtons.begin()) + 1;
  });
};

class LevelSelectMessagingHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override {
    // The fake goes before the tweens are cleared and the managers forgotten, because its
    // destructor still shuts down the handler, which works with both. Delayed calls left over
    // point at the fake, so they are killed before time could move again.
    level.reset();
    tweens.killAll();
    CommonManagers::forgetInstance();
  }

  void start() {
    context = configured->start();
    ASSERT_EQ(testing::preloadFiles(*context->getRealization<IFileManager>(), *configured->runtime, {LevelFile::PATH}),
              1);
    managers = CommonManagers::create(context, std::make_unique<GameLayerManagers>());
    // 28 is the lowest level at which the intro appears, so tests start with it due unless they
    // set another value.
    managers->dataManager()->playerData()->setHighestLevelAccessible(28);
    bus = context->getRealization<IQorEventBus>();
    level = std::make_unique<FakeLevelSelect>(context, *bus, tweens);
  }
  // A restart of the game on the same device: everything of the first run goes but its folder.
  void restart() {
    // Whatever holds on to the first context is let go before the context itself, so the second
    // start cannot pick up anything kept in memory.
    level.reset();
    CommonManagers::forgetInstance();
    managers.reset();
    bus.reset();
    context.reset();
    configured.reset();
    // The new context gets a fresh local store but the same folder, so a record found after the
    // restart must have come from that folder.
    configured = std::make_unique<testing::ConfiguredContext>(std::make_shared<platform::FakeLocalStoreProvider>(),
                                                              GameSettings{}, device);
    start();
  }

  void advance(double seconds) {
    // Time moves in steps of 10 ms, so a call scheduled during one step can still fall due later
    // in the same advance. Rounding keeps a product slightly below a whole number from losing a
    // step.
    for (long step = std::lround(seconds * 100); step > 0; --step) tweens.advanceTime(0.01);
  }
  Narrator& narrator() const {
    // The narrator is found by type among the handler's direct children. The reference is good
    // only as long as the handler lives.
    for (int i = 0; i < level->handler->numChildren(); ++i)
      if (auto* found = dynamic_cast<Narrator*>(level->handler->getChildAt(i).get())) return *found;
    throw std::logic_error("no narrator");
  }
  // What the narrator says now; "" when it says nothing.
  std::string spoken() const {
    const auto& speech = narrator().speechText();
    return narrator().visible() && speech->visible() ? speech->text() : "";
  }
  bool bodyShown() const { return narrator().visible() && narrator().body()->visible(); }
  std::size_t awaitedListeners() const {
    // Listener counts are a matter of the proxy, not of the bus interface, so the cast is needed.
    // The sum covers the page report, a touch during a wait and a level selection; 0 means the
    // handler waits for none of them.
    auto& proxy = static_cast<EventBusProxy&>(*bus);
    std::size_t count = 0;
    for (const char* type : {GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING,
                             MessagingEvent::INPUT_UP_WHILE_WAITING_FOR_EVENT, GameMessagingEvent::LEVEL_SELECTED})
      count += proxy.displayListSize(type);
    return count;
  }
  bool recorded() const {
    const auto stored = context->getRealization<IStorageManager>()->loadData("seq_seqHardModeIntro");
    // Only the presence of an entry counts here, not its value.
    return stored.has_value();
  }
  // From the start through the page tween into step 3.
  void runToStep3() {
    level->build();
    ASSERT_EQ(level->handler->step(), 1);
    // A touch in the first second of step 1 is ignored, so a full second passes before the tap.
    // The page then needs 0.4 s, which the 0.5 s below covers.
    advance(1);
    level->tapBackground();
    advance(0.5);
    ASSERT_EQ(level->handler->step(), 3);
  }
  void runToStep7() {
    runToStep3();
    advance(1);
    level->tapBackground();
    // The request for the bonus page waits 0.2 s and the page moves for 0.4 s, so step 5 is there
    // after 0.6 s. The way back waits 0.3 s and is done after 0.7 s, hence 0.8 s further down.
    advance(0.7);
    ASSERT_EQ(level->handler->step(), 5);
    advance(1);
    level->tapBackground();
    advance(0.8);
    ASSERT_EQ(level->handler->step(), 7);
  }

  // Declared ahead of the configured context, which is built from it, and therefore destroyed
  // after it.
  testing::TempFolder device{"pelloria-intro"};
  std::unique_ptr<testing::ConfiguredContext> configured = std::make_unique<testing::ConfiguredContext>(
      std::make_shared<platform::FakeLocalStoreProvider>(), GameSettings{}, device);
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<CommonManagers> managers;
  std::shared_ptr<IQorEventBus> bus;
  platform::TweenEngine tweens;
  std::unique_ptr<FakeLevelSelect> level;
};

TEST_F(LevelSelectMessagingHandlerTest, NothingShowsBeforeLevel28NorOnceRecorded) {
  struct Case {
    int highestLevel;
    bool recorded;
  };
  // The unrecorded cases come first because the saved record stays for the rest of the test.
  // Behind a recorded case they would pass even if the level limit were ignored.
  for (const Case c : {Case{27, false}, Case{1, false}, Case{28, true}, Case{150, true}}) {
    managers->dataManager()->playerData()->setHighestLevelAccessible(c.highestLevel);
    if (c.recorded) context->getRealization<IStorageManager>()->saveData("seq_seqHardModeIntro", std::int64_t{1});
    level->build();
    EXPECT_EQ(level->handler->step(), 0) << c.highestLevel;
    EXPECT_TRUE(level->handler->isBoardInputAllowed());
    // A tap and two seconds give an intro that was wrongly started the chance to show itself by a
    // request or a spoken line.
    level->tapBackground();
    advance(2);
    EXPECT_TRUE(level->requests.empty());
    EXPECT_EQ(spoken(), "");
    level->destroy();
  }
}

TEST_F(LevelSelectMessagingHandlerTest, TheIntroWalksItsStepsWithTheScreenAndIsRecorded) {
  level->build();
  EXPECT_EQ(level->handler->step(), 1);
  EXPECT_FALSE(level->handler->isBoardInputAllowed());
  EXPECT_NE(spoken().find("Pelloria"), std::string::npos);
  EXPECT_TRUE(bodyShown());
  EXPECT_EQ(narrator().body()->x(), 140);

  // The tap at 0.9 s is too early; after another 0.1 s the same tap counts.
  advance(0.9);
  level->tapBackground();
  EXPECT_EQ(level->handler->step(), 1) << "within the first second";
  advance(0.1);
  level->tapBackground();
  EXPECT_EQ(level->handler->step(), 2);
  EXPECT_FALSE(narrator().visible());
  EXPECT_TRUE(level->handler->isBoardInputAllowed()) << "waiting for the page, not for a touch";
  // Neither tap may shorten the wait: the page report comes 0.4 s after the request, between the
  // 0.3 s and 0.5 s marks checked here.
  level->tapBackground();
  advance(0.3);
  level->tapBackground();
  EXPECT_EQ(level->handler->step(), 2) << "a touch does nothing while the page moves";
  advance(0.2);
  EXPECT_EQ(level->handler->step(), 3);
  EXPECT_EQ(level->currentPage, 0);
  EXPECT_EQ(spoken(), LevelSelectMessagingHandler::LINE_HAT_MODE);
  for (int i = 0; i < 24; ++i) {
    // Indexes 0 to 11, levels 1 to 12, are off their layer and not touchable; the other twelve
    // must be left as they were.
    EXPECT_EQ(level->levelButtons[i]->parent() == level->layers[1].get(), i >= 12) << "level " << i + 1;
    EXPECT_EQ(level->levelButtons[i]->touchable(), i >= 12) << "level " << i + 1;
  }

  advance(1);
  level->tapBackground();
  EXPECT_EQ(level->handler->step(), 4);
  EXPECT_EQ(level->levelButtons[0]->parent(), level->layers[1].get()) << "lifted buttons went back";
  EXPECT_TRUE(level->levelButtons[0]->touchable());
  // The parent alone would not show a lost place: the button has to return to its old index, or
  // the drawing order of the layer would change.
  EXPECT_EQ(level->layers[1]->getChildIndex(level->levelButtons[0].get()), 0);
  advance(0.7);
  EXPECT_EQ(level->handler->step(), 5);
  EXPECT_EQ(level->currentPage, FakeLevelSelect::NUM_PAGES - 1) << "page 99 is the last";
  EXPECT_EQ(spoken(), LevelSelectMessagingHandler::LINE_BONUS_LEVEL);
  EXPECT_NE(level->bonusButton->parent(), level->layers[1].get());
  EXPECT_FALSE(level->bonusButton->touchable());

  advance(1);
  EXPECT_FLOAT_EQ(narrator().body()->scaleX(), 0.7f) << "once it has popped in";
  level->tapBackground();
  EXPECT_EQ(level->handler->step(), 6);
  EXPECT_EQ(level->bonusButton->parent(), level->layers[1].get());
  // The wait of 0.3 s plus the move of 0.4 s ends at 0.7 s, so the step is still 6 at 0.65 s and 7
  // at 0.75 s.
  advance(0.65);
  EXPECT_EQ(level->handler->step(), 6) << "the page waits 0.3 s before it moves";
  advance(0.1);
  EXPECT_EQ(level->handler->step(), 7);
  EXPECT_EQ(level->currentPage, 0);
  EXPECT_EQ(spoken(), LevelSelectMessagingHandler::LINE_TRY_ONE);
  EXPECT_FALSE(narrator().body()->visible()) << "speech without a pose";
  EXPECT_TRUE(level->levelButtons[2]->touchable()) << "the invitation can be pressed";
  EXPECT_NE(level->levelButtons[2]->parent(), level->layers[1].get());
  EXPECT_FALSE(recorded());

  level->tapBackground();  // at once: step 7 takes any touch
  EXPECT_EQ(level->handler->step(), 0);
  EXPECT_EQ(level->levelButtons[2]->parent(), level->layers[1].get());
  EXPECT_EQ(spoken(), "");
  EXPECT_TRUE(recorded());
  EXPECT_EQ(awaitedListeners(), 0u);
  // The whole exchange in order: a page is asked for first, and its buttons only once the page has
  // arrived.
  EXPECT_EQ(level->requests,
            (std::vector<std::string>{"page 0 after 0", "earlyLevelSelectButtons", "page 99 after 2",
                                      "firstBonusLevelButton", "page 0 after 3", "earliestHatlessLevelButton"}));
}

TEST_F(LevelSelectMessagingHandlerTest, PressingTheInvitedLevelEndsTheIntroAndTheSelectionGoesOn) {
  runToStep7();
  // The press reaches the bus first, which ends the intro, and only then sets the selected level.
  // Both results are checked, so ending the intro must not swallow the selection.
  level->tap(level->levelButtons[2]);
  EXPECT_EQ(level->selectedLevel, 3);
  EXPECT_EQ(level->handler->step(), 0);
  EXPECT_TRUE(recorded());
  EXPECT_EQ(awaitedListeners(), 0u) << "the other awaited event went with the step";
}

TEST_F(LevelSelectMessagingHandlerTest, APageTheyTurnThemselvesEndsAPageWait) {
  level->build();
  advance(1);
  level->tapBackground();
  ASSERT_EQ(level->handler->step(), 2);
  // This has to come before the swipe: both calls are registered under the screen, so killing
  // afterwards would drop the swipe as well.
  tweens.killDelayedCallsTo(level.get());  // the handler's page request never lands
  level->setCurrentPage(5);                // a swipe instead
  advance(0.45);
  EXPECT_EQ(level->handler->step(), 3);
}

TEST_F(LevelSelectMessagingHandlerTest, LeavingAtStep3LeavesNothingBehindAndTheNextVisitStartsAgain) {
  runToStep3();
  level->destroy();
  EXPECT_EQ(awaitedListeners(), 0u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(level->levelButtons[i]->parent(), level->layers[1].get());
  // An empty layer shows that the handler took its own display with it, not only gave the buttons
  // back.
  EXPECT_EQ(level->layers[2]->numChildren(), 0);
  EXPECT_FALSE(recorded());
  // A tap and a page report after leaving must reach no handler; the build below then has to start
  // from step 1 on the same screen.
  level->tapBackground();
  bus->dispatchDisplayEventWith(GameMessagingEvent::LEVEL_SELECT_CURRENT_PAGE_FINISH_TWEENING);

  level->build();
  EXPECT_EQ(level->handler->step(), 1);
  EXPECT_NE(spoken().find("Pelloria"), std::string::npos);
  EXPECT_EQ(awaitedListeners(), 0u) << "step 1 waits for a touch";
}

TEST_F(LevelSelectMessagingHandlerTest, TheRecordSurvivesARestart) {
  runToStep7();
  level->tapBackground();
  ASSERT_TRUE(recorded());
  restart();
  level->build();
  EXPECT_EQ(level->handler->step(), 0);
  EXPECT_TRUE(level->requests.empty());
}

}  // namespace
}  // namespace pelloria
