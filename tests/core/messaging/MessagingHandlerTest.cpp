/*
 * Drives a message sequence handler through touches, bus events and a hand-stepped tween clock,
 * and checks when it moves to its next step. CountingHandler opens the protected controls and
 * passes each new step number to a callback, so a test can show speech or even destroy the handler
 * in the middle of a step. The fixture also counts the bus event INPUT_UP_WHILE_WAITING_FOR_EVENT,
 * which reports a touch end that caused no step.
 */
#include "core/messaging/MessagingHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/config/ConfiguredContext.h"
// After the fixture, whose includes come first.
#include "core/eventbus/IQorEventBus.h"
#include "core/storage/IStorageManager.h"
#include "events/MessagingEvent.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// A handler whose steps are only counted, with the protected controls opened up.
class CountingHandler : public MessagingHandler {
 public:
  // The constructor is private, so make_shared can't reach it and the pointer is built from new.
  static std::shared_ptr<CountingHandler> create(const std::shared_ptr<ApplicationContext>& context,
                                                 platform::TweenEngine& tweens) {
    return std::shared_ptr<CountingHandler>(new CountingHandler(context, tweens));
  }
  using MessagingHandler::addBranchingPath;
  using MessagingHandler::addSequenceToQueue;
  using MessagingHandler::completeSequence;
  using MessagingHandler::haveShownSequence;
  using MessagingHandler::onStepToNextMessageEventToListenToTriggered;
  using MessagingHandler::returnDisplayObjectsAboveScrimToParents;
  using MessagingHandler::showScrim;
  using MessagingHandler::showSpeechAt;
  using MessagingHandler::startSequence;
  int step() const { return _currentMessageStep; }
  std::function<void(int)> onStep;

 protected:
  // The base class steps first, so the callback sees the new number. The callback may destroy the
  // handler, so nothing here may use a member after it.
  void stepToNextMessage() override {
    MessagingHandler::stepToNextMessage();
    if (onStep) onStep(_currentMessageStep);
  }

 private:
  CountingHandler(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine& tweens)
      : MessagingHandler(context, &tweens) {}
};

class MessagingHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = configured.start();
    bus = context->getRealization<IQorEventBus>();
    handler = CountingHandler::create(context, tweens);
    handler->setStageWidth(480);
    handler->setStageHeight(762);
    screen->addChild(button);
    handler->initialize(screen, screen, "WithShadow");
    bus->addDisplayEventListener(MessagingEvent::INPUT_UP_WHILE_WAITING_FOR_EVENT, waiting);
  }
  // The listener captures the fixture and counts into it, so it leaves the bus before the fixture
  // goes.
  void TearDown() override { bus->removeDisplayEventListener(MessagingEvent::INPUT_UP_WHILE_WAITING_FOR_EVENT, waiting); }

  void advance(double seconds) {
    for (long step = std::lround(seconds * 100); step > 0; --step) tweens.advanceTime(0.01);
  }
  // The touch is dispatched at the button, not at the handler, and keeps the id 1 so that Began
  // and Ended belong to one finger.
  void touch(platform::TouchPhase phase) {
    platform::TouchEvent event({platform::Touch(1, phase, {10, 10}, button)});
    button->dispatchEvent(event);
  }
  void tap() {
    touch(platform::TouchPhase::Began);
    touch(platform::TouchPhase::Ended);
  }

  testing::ConfiguredContext configured;
  std::shared_ptr<ApplicationContext> context;
  std::shared_ptr<IQorEventBus> bus;
  // Declared before the screen and the handler pointer, which both keep the handler alive, so the
  // engine outlives the handler that holds its address.
  platform::TweenEngine tweens;
  std::shared_ptr<platform::Sprite> screen = platform::Sprite::create();
  std::shared_ptr<platform::Quad> button = platform::Quad::create(40, 40);
  std::shared_ptr<CountingHandler> handler;
  int waitingCount = 0;
  platform::Listener waiting = platform::makeListener([this](platform::Event&) { ++waitingCount; });
};

TEST_F(MessagingHandlerTest, OnlyATouchEndStepsAndNeverWithinASecondOfAStep) {
  tap();  // no sequence yet
  EXPECT_EQ(waitingCount, 1);
  handler->startSequence("seqA");
  EXPECT_EQ(handler->step(), 1);
  touch(platform::TouchPhase::Began);
  touch(platform::TouchPhase::Moved);
  EXPECT_EQ(waitingCount, 1) << "only the end counts";
  // The lock lasts one second from the step: the tap at 0.9 is refused and reported, the one at
  // 1.0 steps. The refused tap doesn't start the second again.
  advance(0.9);
  tap();
  EXPECT_EQ(handler->step(), 1) << "locked";
  EXPECT_EQ(waitingCount, 2);
  advance(0.1);
  tap();
  EXPECT_EQ(handler->step(), 2);
}

TEST_F(MessagingHandlerTest, AnAwaitedEventStepsOnceAndTouchesOnlyReportWhileItIsAwaited) {
  // Steps 1 and 2 both wait for the same event, and step 2 begins to listen while that event is
  // still being dispatched. If the new listener heard the running dispatch, one event would move
  // two steps.
  handler->onStep = [this](int step) {
    if (step == 1) handler->showSpeechAt(10, 10, "Wait for it", "go");
    if (step == 2) handler->showSpeechAt(10, 10, "And again", "go");  // re-added inside the dispatch
  };
  handler->startSequence("seqA");
  // Well past the lock of a second, so only the awaited event holds the next tap back.
  advance(2);
  tap();
  EXPECT_EQ(handler->step(), 1);
  EXPECT_EQ(waitingCount, 1);
  bus->dispatchDisplayEventWith("go");
  EXPECT_EQ(handler->step(), 2) << "one step for one event";
  bus->dispatchDisplayEventWith("go");
  EXPECT_EQ(handler->step(), 3);
  // Step 3 waits for no event, which leaves only the lock: a tap 0.5 after the step is refused,
  // one at 1.0 is taken.
  advance(0.5);
  tap();
  EXPECT_EQ(handler->step(), 3) << "an event's step locks touches too";
  advance(0.5);
  tap();
  EXPECT_EQ(handler->step(), 4);
}

TEST_F(MessagingHandlerTest, CompletingRecordsTheSequenceReportsTheQueueAndStartsTheNext) {
  std::vector<MessagingEvent::SequenceComplete> reports;
  const auto onComplete = platform::makeListener([&](platform::Event& event) {
    reports.push_back(std::any_cast<MessagingEvent::SequenceComplete>(event.data()));
  });
  handler->addEventListener(MessagingEvent::SEQUENCE_COMPLETE, onComplete);
  EXPECT_FALSE(handler->haveShownSequence("seqA"));
  // The handler is idle, so seqA starts at once while seqB and seqC stay queued. A direct
  // startSequence is refused from then on.
  handler->addSequenceToQueue("seqA");
  handler->addSequenceToQueue("seqB");
  handler->addSequenceToQueue("seqC");
  EXPECT_THROW(handler->startSequence("seqD"), std::logic_error);
  // Takes seqA to step 2, so the step 1 seen after completion can only come from the start of
  // seqB.
  advance(2);
  tap();
  handler->completeSequence();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].completedSequenceName, "seqA");
  // The report still lists seqB, although seqB is the sequence that starts next.
  EXPECT_EQ(reports[0].queuedSequenceNames, (std::vector<std::string>{"seqB", "seqC"}));
  EXPECT_EQ(handler->step(), 1) << "seqB started at its first step";
  EXPECT_TRUE(handler->haveShownSequence("seqA"));
  EXPECT_FALSE(handler->haveShownSequence("seqB"));
  handler->completeSequence();
  handler->completeSequence();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_TRUE(reports[2].queuedSequenceNames.empty());
  tap();
  EXPECT_EQ(waitingCount, 1) << "no sequence is left";
}

TEST_F(MessagingHandlerTest, StoredRecordsAreReadAsNumbers) {
  const auto storage = context->getRealization<IStorageManager>();
  struct Case {
    StorageValue value;
    bool shown;
  };
  // Only a value that reads as the number 1 counts as shown, whatever its type. The storage key is
  // the sequence name with seq_ in front, and the printed index tells which type failed.
  for (const Case& c : {Case{std::int64_t{1}, true}, Case{1.0, true}, Case{std::string("1"), true},
                        Case{true, true}, Case{std::int64_t{2}, false}, Case{std::string("x"), false}}) {
    storage->saveData("seq_probe", c.value);
    EXPECT_EQ(handler->haveShownSequence("probe"), c.shown) << c.value.index();
  }
}

TEST_F(MessagingHandlerTest, LiftedObjectsGoBackToTheirPlaceIndexAndOwnTouchability) {
  const auto a = platform::Quad::create(10, 10);
  const auto b = platform::Quad::create(10, 10);
  // The offset and scale make the group's coordinates differ from the screen's, so lifting has to
  // convert them: a at x 3 appears at 50 + 3 * 2 = 56, with a width of 20.
  const auto group = platform::Sprite::create();
  group->setX(50);
  group->setY(20);
  group->setScale(2);
  group->addChild(a);
  group->addChild(platform::Quad::create(5, 5));
  group->addChild(b);
  screen->addChildAt(group, 0);
  a->setX(3);
  b->setTouchable(false);
  const auto before = a->getBounds(nullptr);

  // The repeated a must not be recorded a second time. By then it sits in the lifted layer with
  // touch off, and the return would restore that state instead of its real home.
  handler->addDisplayObjects({a, a}, false);
  EXPECT_FALSE(a->touchable());
  EXPECT_NE(a->parent(), group.get());
  const auto lifted = a->getBounds(nullptr);
  EXPECT_NEAR(lifted.x, before.x, 1e-3);
  EXPECT_NEAR(lifted.width, before.width, 1e-3);
  handler->returnDisplayObjectsAboveScrimToParents();
  EXPECT_EQ(group->getChildIndex(a.get()), 0);
  EXPECT_TRUE(a->touchable());
  EXPECT_NEAR(a->getBounds(nullptr).y, before.y, 1e-3);

  // Passing true doesn't switch touch on: b was untouchable in its group and has to stay so both
  // while lifted and after its return.
  handler->addDisplayObjects({b}, true);
  EXPECT_FALSE(b->touchable()) << "kept as it was";
  handler->returnDisplayObjectsAboveScrimToParents();
  EXPECT_EQ(group->getChildIndex(b.get()), 2);
  EXPECT_TRUE(a->touchable());
  EXPECT_FALSE(b->touchable());
  handler->returnDisplayObjectsAboveScrimToParents();  // no records left: nothing moves
  EXPECT_EQ(group->numChildren(), 3);
}

TEST_F(MessagingHandlerTest, ShowingTheScrimAgainFadesInFromNothing) {
  handler->showScrim();
  advance(0.4);
  const auto& scrim = handler->getChildAt(0);
  EXPECT_NEAR(scrim->alpha(), 0.8, 1e-3);
  // The second call starts again from 0 although the scrim stands at 0.8. After 0.2 the new fade
  // must be past half of 0.6 but not yet done.
  handler->showScrim(0.6);
  EXPECT_EQ(scrim->alpha(), 0);
  advance(0.2);
  EXPECT_GT(scrim->alpha(), 0.3);
  EXPECT_LT(scrim->alpha(), 0.6);
  advance(0.2);
  EXPECT_NEAR(scrim->alpha(), 0.6, 1e-3);
}

TEST_F(MessagingHandlerTest, DestroyingFromAStepLeavesNoListenerNorPendingCall) {
  // A raw pointer, because a shared one stored in the handler's own callback would make the
  // handler own itself and never expire.
  handler->onStep = [raw = handler.get()](int step) {
    if (step == 1) raw->showSpeechAt(0, 0, "Bye", "leave");
    if (step == 2) raw->destroy();
  };
  const std::weak_ptr<CountingHandler> weak = handler;
  handler->addDisplayObjects({button}, false);
  handler->startSequence("seqA");
  handler.reset();  // the screen holds it now
  // This event leads to step 2, whose callback destroys the handler while the bus is still
  // dispatching to it.
  bus->dispatchDisplayEventWith("leave");
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(button->parent(), screen.get()) << "lifted objects went home";
  EXPECT_TRUE(button->touchable());
  // Time, a tap and the same event again give whatever was left behind a chance to run. The count
  // of 0 shows that not even the touch listener answers.
  advance(2);
  tap();
  bus->dispatchDisplayEventWith("leave");
  EXPECT_EQ(waitingCount, 0);
}

}  // namespace
}  // namespace pelloria
