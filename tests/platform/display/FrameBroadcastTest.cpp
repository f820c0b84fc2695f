/*
 * Checks which objects hear the frame event, and in what order, when a stage advances. Tree
 * attaches listeners that write their object's name into a list; frame() empties the list,
 * advances the stage once and returns it, so each expectation holds the names of one frame. The
 * first test changes the tree between frames, the second from inside a running listener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace pelloria::platform {
namespace {

// A stage with a frame listener on named objects that writes down who heard each frame.
struct Tree {
  std::shared_ptr<DisplayObject> make(const std::string& name, bool container = true) {
    std::shared_ptr<DisplayObject> object = container ? std::shared_ptr<DisplayObject>(Sprite::create())
                                                      : std::shared_ptr<DisplayObject>(Quad::create(1, 1));
    object->setName(name);
    return object;
  }
  // The listener keeps plain pointers to the object and to this Tree, so both must outlive its
  // calls. The name is written before the extra work runs, and so is recorded even if that work
  // removes the listener.
  void listen(DisplayObject& object, std::function<void()> also = {}) {
    auto* self = &object;
    listeners.push_back(makeListener([this, self, also](Event&) {
      heard.push_back(self->name());
      if (also) also();
    }));
    object.addEventListener(Event::FRAME_TICK, listeners.back());
  }
  std::vector<std::string> frame() {
    heard.clear();
    stage->advanceFrame(0.016);
    return heard;
  }
  // The cast is not checked: the object must come from make() with container left true.
  static DisplayObjectContainer& as(const std::shared_ptr<DisplayObject>& object) {
    return static_cast<DisplayObjectContainer&>(*object);
  }

  std::shared_ptr<Stage> stage = Stage::create(100, 100);
  std::vector<Listener> listeners;
  std::vector<std::string> heard;
};

using Names = std::vector<std::string>;

TEST(FrameBroadcast, ListenersHearTheFrameInTreeOrderWhateverOrderTheyCameIn) {
  Tree tree;
  auto a = tree.make("a"), a1 = tree.make("a1", false), a2 = tree.make("a2", false), b = tree.make("b");
  tree.as(a).addChild(a1);
  tree.as(a).addChild(a2);
  tree.listen(*a2);  // before it is on the stage
  tree.stage->addChild(a);
  tree.stage->addChild(b);
  tree.listen(*b);
  tree.listen(*tree.stage);
  tree.listen(*a1);
  tree.listen(*a);
  EXPECT_EQ(tree.frame(), (Names{"", "a", "a1", "a2", "b"})) << "the stage first, then a walk of the tree";

  tree.stage->swapChildren(a, b);
  tree.as(a).setChildIndex(a2, 0);
  EXPECT_EQ(tree.frame(), (Names{"", "b", "a", "a2", "a1"})) << "a reordered tree is heard in its new order";

  // b now stands before a, so a2 is heard ahead of its former parent.
  tree.as(a).removeChild(a2);
  tree.as(b).addChild(a2);
  EXPECT_EQ(tree.frame(), (Names{"", "b", "a2", "a", "a1"})) << "a moved listener follows its new place";

  a->removeFromParent();
  EXPECT_EQ(tree.frame(), (Names{"", "b", "a2"})) << "a subtree off the stage hears nothing";
  tree.stage->addChildAt(a, 0);
  EXPECT_EQ(tree.frame(), (Names{"", "a", "a1", "b", "a2"})) << "and hears again once back";

  a1->removeEventListeners();
  // The listeners are stored in the order of the listen calls, a2, b, the stage, a1, a, so index 1
  // belongs to b.
  tree.as(b).removeEventListener(Event::FRAME_TICK, tree.listeners[1]);
  EXPECT_EQ(tree.frame(), (Names{"", "a", "a2"}));
}

TEST(FrameBroadcast, ChangesMadeByAListenerDuringTheFrameAreSafe) {
  Tree tree;
  auto first = tree.make("first"), second = tree.make("second"), third = tree.make("third", false);
  auto joiner = tree.make("joiner", false);
  for (const auto& object : {first, second, third}) tree.stage->addChild(object);
  std::weak_ptr<DisplayObject> thirdGone = third;
  tree.listen(*first, [&] {
    third->removeFromParent();  // later in this frame: it does not hear it
    third.reset();              // and nothing else holds it
    tree.stage->addChildAt(joiner, 0);
    tree.listen(*joiner);  // joins during the frame: heard from the next one
    tree.stage->swapChildren(first, second);
  });
  tree.listen(*second, [&] { second->removeEventListeners(); });
  tree.listen(*third);

  // The swap put second before first and joiner before both, yet the running frame keeps the order
  // it started with.
  EXPECT_EQ(tree.frame(), (Names{"first", "second"}));
  EXPECT_TRUE(thirdGone.expired()) << "the frame let go of what was dropped during it";
  // The list keeps the listener alive, so replacing entry 0 ends the old one, which would
  // otherwise call through third, null by now.
  tree.listeners[0] = makeListener([&](Event&) { tree.heard.push_back("first"); });
  first->addEventListener(Event::FRAME_TICK, tree.listeners[0]);
  // The tree holds joiner, second, first, and second took its listener off in the last frame.
  EXPECT_EQ(tree.frame(), (Names{"joiner", "first"})) << "in the order the tree has now";

  first->dispose();
  tree.stage->removeChildren(0, -1, true);
  EXPECT_EQ(tree.frame(), Names{});
}

}  // namespace
}  // namespace pelloria::platform
