/*
 * Pins down the order and bookkeeping of the bus's display channel, above all when listeners
 * change the list while it is being walked. Removing a listener only marks its entry, and marked
 * entries leave the list when the outermost dispatch ends. Tests therefore check two things: the
 * log for who was called, and displayListSize for what the list still holds. The bus does not keep
 * listeners alive, so each test holds its handles in local variables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "core/eventbus/EventBusProxy.h"

namespace pelloria {
namespace {

using platform::Event;
using platform::Listener;
using ::testing::ElementsAre;

// A bus and a call log; listeners are named, so a test reads as the order of calls.
class DisplayChannel : public ::testing::Test {
 protected:
  // The name is logged before the extra action runs, so a callback that dispatches again or throws
  // is still recorded in its right place. The caller must keep the returned handle.
  Listener recorder(const std::string& name, std::function<void(Event&)> then = {}) {
    return platform::makeListener([this, name, then](Event& event) {
      log.push_back(name);
      if (then) then(event);
    });
  }

  void dispatch(const std::string& type = "t", std::string_view topic = {}) {
    Event event(type);
    bus->dispatchDisplayEvent(event, topic);
  }

  std::shared_ptr<EventBusProxy> bus = std::make_shared<EventBusProxy>(nullptr, false);
  std::vector<std::string> log;
};

TEST_F(DisplayChannel, OneRegistrationPerCallbackTypeAndTopic) {
  const auto a = recorder("a");
  bus->addDisplayEventListener("t", a);
  // The repeated add has no effect, but the same callback under another topic or type is a
  // registration of its own.
  bus->addDisplayEventListener("t", a);
  bus->addDisplayEventListener("t", a, "topic");
  bus->addDisplayEventListener("u", a);
  dispatch();
  EXPECT_THAT(log, ElementsAre("a"));
  dispatch("t", "topic");
  dispatch("u");
  EXPECT_THAT(log, ElementsAre("a", "a", "a"));
}

TEST_F(DisplayChannel, TopicsKeepTheirListenersApart) {
  const auto none = recorder("none");
  const auto red = recorder("red");
  bus->addDisplayEventListener("t", none);
  bus->addDisplayEventListener("t", red, "red");
  dispatch("t", "red");
  // A topic without listeners does not fall back to those added without a topic, so this call
  // reaches nobody.
  dispatch("t", "blue");
  dispatch("t", "");  // the empty topic is no topic
  EXPECT_THAT(log, ElementsAre("red", "none"));
}

TEST_F(DisplayChannel, CallsInOrderOfAddition) {
  const auto a = recorder("a"), b = recorder("b"), c = recorder("c");
  for (const auto& l : {b, a, c}) bus->addDisplayEventListener("t", l);
  dispatch();
  EXPECT_THAT(log, ElementsAre("b", "a", "c"));
}

TEST_F(DisplayChannel, SelfRemovalAndRemovalOfALaterListener) {
  Listener self, later;
  // The callbacks capture self and later by reference because both variables get their final value
  // only after the lambda exists, or is even registered elsewhere.
  self = recorder("self", [&](Event&) { bus->removeDisplayEventListener("t", self); });
  const auto killer = recorder("killer", [&](Event&) { bus->removeDisplayEventListener("t", later); });
  later = recorder("later");
  for (const auto& l : {self, killer, later}) bus->addDisplayEventListener("t", l);
  dispatch();
  EXPECT_THAT(log, ElementsAre("self", "killer"));
  // The killer tries to remove later a second time, which changes nothing.
  dispatch();
  EXPECT_THAT(log, ElementsAre("self", "killer", "killer"));
  EXPECT_EQ(bus->displayListSize("t"), 1u);
}

TEST_F(DisplayChannel, ListenerAddedDuringADispatchWaitsForTheNextOne) {
  const auto added = recorder("added");
  // On the second dispatch adder adds the same listener again. It is already registered, so it
  // still runs only once.
  const auto adder = recorder("adder", [&](Event&) { bus->addDisplayEventListener("t", added); });
  bus->addDisplayEventListener("t", adder);
  dispatch();
  EXPECT_THAT(log, ElementsAre("adder"));
  dispatch();
  EXPECT_THAT(log, ElementsAre("adder", "adder", "added"));
}

TEST_F(DisplayChannel, RemoveThenAddDuringADispatchLeavesOneEntryAtTheEnd) {
  const auto target = recorder("target");
  const auto other = recorder("other");
  const auto juggler = recorder("juggler", [&](Event&) {
    // The list goes from juggler, target, other to juggler, marked target, other, target. The new
    // entry was added during this walk, so target is not called at all until the next dispatch.
    bus->removeDisplayEventListener("t", target);
    bus->addDisplayEventListener("t", target);
  });
  for (const auto& l : {juggler, target, other}) bus->addDisplayEventListener("t", l);
  dispatch();
  EXPECT_THAT(log, ElementsAre("juggler", "other"));
  EXPECT_EQ(bus->displayListSize("t"), 3u);  // compacted: the marked holder is gone, the new one last
  log.clear();
  // Without this, juggler would move target again and keep it from being called.
  bus->removeDisplayEventListener("t", juggler);
  dispatch();
  EXPECT_THAT(log, ElementsAre("other", "target"));
}

TEST_F(DisplayChannel, NestedDispatchOfTheSameTypeRunsInFullFirst) {
  const auto late = recorder("late");
  bool nested = false;
  const auto outer = recorder("outer", [&](Event&) {
    // Only the first call passes this guard, so the nesting stops at one level.
    if (std::exchange(nested, true)) return;
    // Added before the nested dispatch starts, late belongs to that walk but not to the outer one,
    // which began with two entries. The nested walk logs outer, tail, late, and then the outer
    // walk goes on with tail.
    bus->addDisplayEventListener("t", late);
    dispatch();
  });
  const auto tail = recorder("tail");
  bus->addDisplayEventListener("t", outer);
  bus->addDisplayEventListener("t", tail);
  dispatch();
  EXPECT_THAT(log, ElementsAre("outer", "outer", "tail", "late", "tail"));
}

TEST_F(DisplayChannel, RemovalInANestedDispatchIsCompactedWhenTheOutermostReturns) {
  const auto victim = recorder("victim");
  const auto remover = recorder("remover", [&](Event&) { bus->removeDisplayEventListener("t", victim); });
  const auto outer = recorder("outer", [&](Event&) {
    dispatch("n");
    EXPECT_EQ(bus->displayListSize("t"), 2u);  // marked only: this walk still runs over the list
  });
  bus->addDisplayEventListener("t", outer);
  bus->addDisplayEventListener("t", victim);
  bus->addDisplayEventListener("n", remover);
  // Though victim is still in the list when the outer walk reaches it, its mark keeps it from
  // being called.
  dispatch();
  EXPECT_THAT(log, ElementsAre("outer", "remover"));
  EXPECT_EQ(bus->displayListSize("t"), 1u);
}

TEST_F(DisplayChannel, RemovalOutsideADispatchWaitsForTheNextDispatchOfAnyType) {
  const auto a = recorder("a");
  bus->addDisplayEventListener("t", a);
  bus->removeDisplayEventListener("t", a);
  EXPECT_EQ(bus->displayListSize("t"), 1u);
  // Compaction covers the lists of every type, so even a dispatch that calls nobody clears the
  // entry left under t.
  dispatch("nobody-listens");
  EXPECT_EQ(bus->displayListSize("t"), 0u);
  dispatch();
  EXPECT_TRUE(log.empty());
}

TEST_F(DisplayChannel, RemoveAllDuringADispatchFinishesTheRunningWalk) {
  const auto clearer = recorder("clearer", [&](Event&) { bus->removeAllDisplayEventListeners(); });
  const auto after = recorder("after");
  bus->addDisplayEventListener("t", clearer);
  bus->addDisplayEventListener("t", after);
  // Unlike a single removal, removing all does not silence the listeners still ahead in the
  // running walk, so after is called once. The second dispatch finds nothing.
  dispatch();
  dispatch();
  EXPECT_THAT(log, ElementsAre("clearer", "after"));
  EXPECT_EQ(bus->displayListSize("t"), 0u);
}

TEST_F(DisplayChannel, AThrowingCallbackStopsItsDispatchButNotTheBus) {
  const auto removed = recorder("removed");
  const auto thrower = recorder("thrower", [&](Event&) {
    bus->removeDisplayEventListener("t", removed);
    throw std::runtime_error("boom");
  });
  const auto skipped = recorder("skipped");
  bus->addDisplayEventListener("t", thrower);
  bus->addDisplayEventListener("t", skipped);
  bus->addDisplayEventListener("t", removed);
  // The exception reaches the caller, and of the three entries only removed leaves the list.
  EXPECT_THROW(dispatch(), std::runtime_error);
  EXPECT_THAT(log, ElementsAre("thrower"));
  EXPECT_EQ(bus->displayListSize("t"), 2u);  // the depth came back to 0 and the removal was committed
}

TEST_F(DisplayChannel, AListenerWhoseOwnerIsGoneIsSkippedAndDropped) {
  auto gone = recorder("gone");
  const auto kept = recorder("kept");
  bus->addDisplayEventListener("t", gone);
  bus->addDisplayEventListener("t", kept);
  // This drops the handle itself, the last reference to the listener, with no call to the bus.
  gone.reset();
  dispatch();
  EXPECT_THAT(log, ElementsAre("kept"));
  EXPECT_EQ(bus->displayListSize("t"), 1u);
}

TEST_F(DisplayChannel, DispatchWithReusesOnePooledEventAndDropsItsData) {
  std::vector<const Event*> seen;
  auto payload = std::make_shared<int>(7);
  const auto l = recorder("l", [&](Event& event) {
    seen.push_back(&event);
    EXPECT_EQ(event.type(), "t");
    EXPECT_FALSE(event.bubbles());
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(event.data()), 7);
  });
  bus->addDisplayEventListener("t", l);
  // The pointers in seen are only compared and never followed, since the event belongs to the bus
  // and is used again.
  bus->dispatchDisplayEventWith("t", payload);
  bus->dispatchDisplayEventWith("t", payload);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(payload.use_count(), 1);  // the idle event no longer holds the data
}

TEST_F(DisplayChannel, NestedDispatchWithGetsItsOwnEvent) {
  std::vector<std::string> types;
  const auto inner = recorder("inner", [&](Event& event) { types.push_back(event.type()); });
  const auto outer = recorder("outer", [&](Event& event) {
    // If both levels shared one event, this call would overwrite the type and data that the next
    // line reads for the outer dispatch.
    bus->dispatchDisplayEventWith("n", 2);
    types.push_back(event.type() + std::to_string(std::any_cast<int>(event.data())));
  });
  bus->addDisplayEventListener("t", outer);
  bus->addDisplayEventListener("n", inner);
  // An empty topic counts as none, so outer is reached.
  bus->dispatchDisplayEventWith("t", 1, "");
  EXPECT_THAT(types, ElementsAre("n", "t1"));
}

}  // namespace
}  // namespace pelloria
