/*
 * Pins down how an event dispatcher orders, adds, removes and skips listeners, also when a
 * listener changes the list, throws or destroys the dispatcher in the middle of a dispatch.
 * Listeners made by the fixture append their name to a shared list, so one comparison checks both
 * who ran and in which order. A second fixture links three nodes, through which an event climbs
 * from child to root while its target and current target are recorded. The dispatcher does not
 * keep listeners alive, so the tests hold the handles in local variables for as long as the
 * listeners should be called.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelloria::platform {
namespace {

// A dispatcher with a parent, as display objects have.
class Node : public EventDispatcher {
 public:
  std::shared_ptr<Node> parent;

 protected:
  // Names the next node to climb to; a node without a parent gives null, which ends the chain at
  // the root.
  EventDispatcher* bubbleParent() const override { return parent.get(); }
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  // The returned handle is what keeps the listener alive, so store it in a variable: passing
  // record("a") straight to addEventListener would leave an entry that has expired by the next
  // statement.
  Listener record(const std::string& name) {
    return makeListener([this, name](Event&) { calls.push_back(name); });
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, CallsListenersInOrderOfAdditionPerType) {
  auto a = record("a"), b = record("b"), c = record("c");
  // b goes in before a, so the expected order can come neither from the names nor from the order
  // of creation. c sits under another type and must stay silent.
  dispatcher->addEventListener("x", b);
  dispatcher->addEventListener("y", c);
  dispatcher->addEventListener("x", a);
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventDispatcherTest, DuplicateAddKeepsOneEntry) {
  auto a = record("a");
  dispatcher->addEventListener("x", a);
  dispatcher->addEventListener("x", a);
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls.size(), 1u);
  // A single removal has to leave the type empty, which shows that the second add stored no hidden
  // entry.
  dispatcher->removeEventListener("x", a);
  EXPECT_FALSE(dispatcher->hasEventListener("x"));
}

TEST_F(EventDispatcherTest, RemovedDuringDispatchIsNotCalledLaterInIt) {
  auto b = record("b");
  auto remover = makeListener([&](Event&) {
    calls.push_back("remover");
    dispatcher->removeEventListener("x", b);
  });
  dispatcher->addEventListener("x", remover);
  dispatcher->addEventListener("x", b);
  dispatcher->dispatchEventWith("x");
  // The second dispatch shows that the removal lasts, and that removing a listener which is no
  // longer there does no harm.
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "remover"}));
}

TEST_F(EventDispatcherTest, RemovedAndAddedAgainDuringDispatchWaitsForTheNext) {
  auto b = record("b");
  auto juggler = makeListener([&](Event&) {
    // b is back in the list before the loop gets that far, so checking only whether it is present
    // would call it. The new entry has to count as added during this dispatch.
    dispatcher->removeEventListener("x", b);
    dispatcher->addEventListener("x", b);
  });
  dispatcher->addEventListener("x", juggler);
  dispatcher->addEventListener("x", b);
  dispatcher->dispatchEventWith("x");
  EXPECT_TRUE(calls.empty());
  // The juggler would renew the entry and so postpone b in each dispatch; with it gone, b gets its
  // turn.
  dispatcher->removeEventListener("x", juggler);
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventDispatcherTest, AddedDuringDispatchIsCalledFromTheNextOne) {
  auto late = record("late");
  auto adder = makeListener([&](Event&) {
    calls.push_back("adder");
    // The second dispatch adds "late" once more while it is already listed. That duplicate leaves
    // the old entry as it was, so "late" still runs, unlike a listener that is removed and then
    // added again.
    dispatcher->addEventListener("x", late);
    dispatcher->addEventListener("other", late);  // a new type may grow the table under the loop
  });
  dispatcher->addEventListener("x", adder);
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(EventDispatcherTest, RemovingEveryListenerDuringDispatchStopsTheRest) {
  auto b = record("b");
  // Called without a type, this also drops the entry of the listener that is running, so the loop
  // must cope with losing its own place in the list.
  auto clearer = makeListener([&](Event&) { dispatcher->removeEventListeners(); });
  dispatcher->addEventListener("x", clearer);
  dispatcher->addEventListener("x", b);
  dispatcher->dispatchEventWith("x");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(dispatcher->hasEventListener("x"));
}

TEST_F(EventDispatcherTest, NestedDispatchRunsInsideAndHonoursItsRemovals) {
  auto last = record("last");
  int depth = 0;
  auto nester = makeListener([&](Event& event) {
    calls.push_back("nester" + std::to_string(depth));
    // Only the outermost call goes in here, or the recursion would never end. It logs "nester0"
    // and dispatches again; the inner call sees depth 1, logs "nester1" and leaves "last" to run;
    // then the outer call removes "last" before its own loop reaches it.
    if (depth++ == 0) {
      dispatcher->dispatchEventWith("x");
      dispatcher->removeEventListener("x", last);
    }
  });
  dispatcher->addEventListener("x", nester);
  dispatcher->addEventListener("x", last);
  dispatcher->dispatchEventWith("x");
  // The inner dispatch reaches "last"; the outer one no longer does after its removal.
  EXPECT_EQ(calls, (std::vector<std::string>{"nester0", "nester1", "last"}));
}

TEST_F(EventDispatcherTest, ExpiredListenerHandleIsSkipped) {
  auto kept = record("kept");
  {
    // This handle dies at the closing brace without any removal, so the dispatcher is left with an
    // entry whose listener no longer exists.
    auto gone = record("gone");
    dispatcher->addEventListener("x", gone);
  }
  dispatcher->addEventListener("x", kept);
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EventDispatcherTest, ListenerDroppedByAnEarlierListenerIsSkipped) {
  auto victim = std::make_shared<Listener>(record("victim"));
  // The lambda resets the only handle to the victim. As the dropper was added first, the victim
  // expires after the dispatch has begun but before its own turn.
  auto dropper = makeListener([&](Event&) { victim->reset(); });
  dispatcher->addEventListener("x", dropper);
  dispatcher->addEventListener("x", *victim);
  dispatcher->dispatchEventWith("x");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, DispatcherDestroyedByItsOwnListenerLivesUntilDispatchReturns) {
  auto owned = std::make_shared<EventDispatcher>();
  // Observes the dispatcher without owning it, so the last check can tell whether the dispatch let
  // go of its own reference.
  std::weak_ptr<EventDispatcher> watch = owned;
  auto destroyer = makeListener([&](Event&) { owned.reset(); });
  auto after = record("after");
  owned->addEventListener("x", destroyer);
  owned->addEventListener("x", after);
  // The temporary handle dies at the end of this statement, so the list also holds an expired
  // entry when the dispatcher loses its owner.
  owned->addEventListener("x", *std::make_unique<Listener>(record("expired")));
  // A raw pointer adds no owner. Once the destroyer has reset "owned", nothing but the running
  // dispatch keeps the object alive, and "after" still has to be called.
  EventDispatcher* raw = owned.get();
  raw->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(watch.expired());
}

TEST_F(EventDispatcherTest, StopImmediatePropagationSkipsTheRemainingListeners) {
  auto stopper = makeListener([](Event& event) { event.stopImmediatePropagation(); });
  auto b = record("b");
  dispatcher->addEventListener("x", stopper);
  dispatcher->addEventListener("x", b);
  dispatcher->dispatchEventWith("x");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, PreventDefaultCountsOnlyForCancelableEvents) {
  auto preventer = makeListener([](Event& event) { event.preventDefault(); });
  dispatcher->addEventListener("x", preventer);
  // The second argument is for bubbling and the third makes the event cancelable. dispatchEvent
  // returns false only if the default was really prevented, so the plain event below still gives
  // true.
  Event cancelable("x", false, true);
  Event plain("x");
  EXPECT_FALSE(dispatcher->dispatchEvent(cancelable));
  EXPECT_TRUE(dispatcher->dispatchEvent(plain));
}

TEST_F(EventDispatcherTest, ListenerExceptionLeavesTheDispatcherUsable) {
  auto thrower = makeListener([](Event&) { throw std::runtime_error("boom"); });
  auto b = record("b");
  dispatcher->addEventListener("x", thrower);
  // The exception must reach the caller. The steps after it show that a dispatch cut short leaves
  // nothing behind that hinders a later removal, addition or dispatch.
  EXPECT_THROW(dispatcher->dispatchEventWith("x"), std::runtime_error);
  dispatcher->removeEventListener("x", thrower);
  dispatcher->addEventListener("x", b);
  dispatcher->dispatchEventWith("x");
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

// Links child to parent to root. The shared pointers run upwards only, so there is no ownership
// cycle and a node dies as soon as its last holder lets go.
class BubblingTest : public EventDispatcherTest {
 protected:
  BubblingTest() {
    parent->parent = root;
    child->parent = parent;
  }

  Listener recordTargets(const std::string& name) {
    return makeListener([this, name](Event& event) {
      // Both pointers have to be read during the call, because the event has lost its target by
      // the time dispatchEvent returns.
      calls.push_back(name);
      targets.push_back(event.target());
      currentTargets.push_back(event.currentTarget());
    });
  }

  std::shared_ptr<Node> root = std::make_shared<Node>();
  std::shared_ptr<Node> parent = std::make_shared<Node>();
  std::shared_ptr<Node> child = std::make_shared<Node>();
  std::vector<EventDispatcher*> targets, currentTargets;
};

TEST_F(BubblingTest, BubblingEventClimbsTheParentsWithTargetAndCurrentTarget) {
  auto c = recordTargets("child"), p = recordTargets("parent"), r = recordTargets("root");
  child->addEventListener("x", c);
  parent->addEventListener("x", p);
  root->addEventListener("x", r);
  Event event("x", true);
  child->dispatchEvent(event);
  EXPECT_EQ(calls, (std::vector<std::string>{"child", "parent", "root"}));
  EXPECT_EQ(targets, (std::vector<EventDispatcher*>{child.get(), child.get(), child.get()}));
  EXPECT_EQ(currentTargets, (std::vector<EventDispatcher*>{child.get(), parent.get(), root.get()}));
  EXPECT_EQ(event.target(), nullptr);  // nothing dangles once the dispatch is over
}

TEST_F(BubblingTest, NonBubblingEventStaysAtTheTarget) {
  auto p = record("parent");
  parent->addEventListener("x", p);
  child->dispatchEventWith("x", false);
  EXPECT_TRUE(calls.empty());
}

TEST_F(BubblingTest, StopPropagationFinishesTheCurrentNodeOnly) {
  auto stopper = makeListener([](Event& event) { event.stopPropagation(); });
  auto sibling = record("sibling"), p = record("parent");
  child->addEventListener("x", stopper);
  // Added after the stopper and still called: stopPropagation holds the event back from the
  // parents, whereas stopImmediatePropagation also cuts off the remaining listeners of the same
  // node.
  child->addEventListener("x", sibling);
  parent->addEventListener("x", p);
  child->dispatchEventWith("x", true);
  EXPECT_EQ(calls, (std::vector<std::string>{"sibling"}));
}

TEST_F(BubblingTest, ChainIsFixedWhenDispatchBeginsAndKeptAlive) {
  std::weak_ptr<Node> watchParent = parent;
  // After the two resets neither the fixture nor the child owns the parent, so only the chain
  // taken at the start can bring the event to it and on to the root.
  auto detacher = makeListener([&](Event&) {
    child->parent.reset();  // the child leaves the tree and the tree lets go of its parent
    parent.reset();
  });
  auto p = record("parent"), r = record("root");
  child->addEventListener("x", detacher);
  parent->addEventListener("x", p);
  root->addEventListener("x", r);
  child->dispatchEventWith("x", true);
  EXPECT_EQ(calls, (std::vector<std::string>{"parent", "root"}));
  // The chain must be released when the dispatch returns, or it would keep detached nodes alive.
  EXPECT_TRUE(watchParent.expired());
}

TEST_F(BubblingTest, RedispatchedEventGetsItsTargetBackAfterwards) {
  auto other = std::make_shared<EventDispatcher>();
  auto forward = makeListener([&](Event& event) {
    // Sends the same event object through a second dispatcher while the first dispatch is still
    // running. "seen" records the inner target first; the line after this one then has to find the
    // child again, not null or the inner target.
    other->dispatchEvent(event);
    targets.push_back(event.target());
  });
  auto seen = makeListener([&](Event& event) { targets.push_back(event.target()); });
  child->addEventListener("x", forward);
  other->addEventListener("x", seen);
  Event event("x");
  child->dispatchEvent(event);
  EXPECT_EQ(targets, (std::vector<EventDispatcher*>{other.get(), child.get()}));
}

}  // namespace
}  // namespace pelloria::platform
