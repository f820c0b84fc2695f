/*
 * Checks one rule across the event dispatcher and both bus channels: a listener tied to an owner
 * runs only while that owner lives, and the owner is kept alive for the length of the call. Each
 * channel is wrapped in a pair of functions, so the parameterized tests run unchanged on all of
 * them. The popup supplies the hard case, an owner that gives up its last reference inside its own
 * handler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CaseName.h"
#include "core/eventbus/EventBusProxy.h"

namespace pelloria {
namespace {

using platform::Event;
using platform::Listener;
using ::testing::ElementsAre;

// Every place a listener can be added, with the same rules for its owner.
struct Channels {
  std::shared_ptr<platform::EventDispatcher> dispatcher = std::make_shared<platform::EventDispatcher>();
  std::shared_ptr<EventBusProxy> bus = std::make_shared<EventBusProxy>(nullptr, false);
};

struct Channel {
  const char* name;
  void (*add)(Channels&, const Listener&);
  void (*dispatch)(Channels&);
};

// GoogleTest finds this by its name and uses it to print the parameter in its messages.
void PrintTo(const Channel& channel, std::ostream* out) { *out << channel.name; }

const Channel CHANNELS[] = {
    {"dispatcher", [](Channels& c, const Listener& l) { c.dispatcher->addEventListener("close", l); },
     [](Channels& c) { c.dispatcher->dispatchEventWith("close"); }},
    {"busNative", [](Channels& c, const Listener& l) { c.bus->addEventListener("close", l); },
     [](Channels& c) { c.bus->dispatchEvent(std::make_shared<Event>("close")); }},
    {"busDisplay", [](Channels& c, const Listener& l) { c.bus->addDisplayEventListener("close", l); },
     [](Channels& c) { c.bus->dispatchDisplayEventWith("close"); }},
};

// A popup held only by the panel map, which closes itself from its own handler and then goes on
// touching its members.
class Popup {
 public:
  using Panels = std::map<std::string, std::shared_ptr<Popup>>;

  static std::shared_ptr<Popup> open(Panels& panels, std::vector<std::string>& log, std::string name) {
    // Not make_shared: its storage would outlive the object while a weak_ptr watches it, and the
    // sanitizer could not see a use after the close.
    std::shared_ptr<Popup> popup(new Popup(panels, log, std::move(name)));
    // The callback gets a raw pointer because the popup stores this listener itself. A shared_ptr
    // in the capture would make the popup own itself, and it would never be freed. The second
    // argument names the popup as owner without keeping it alive.
    popup->onClose = platform::makeListener([raw = popup.get()](Event&) { raw->close(); }, popup);
    // The key comes from the member because the name parameter has been moved from.
    panels[popup->_name] = popup;
    return popup;
  }

  Popup(Panels& panels, std::vector<std::string>& log, std::string name)
      : _panels(panels), _log(log), _name(std::move(name)) {}

  Listener onClose;

 private:
  void close() {
    _panels.erase(_name);  // the map's reference was the last one
    // Reading _name and _log here is valid only because the channel holds the owner until the
    // handler returns.
    _log.push_back(_name + " closed");
  }

  Panels& _panels;
  std::vector<std::string>& _log;
  std::string _name;
};

class ListenerOwner : public ::testing::TestWithParam<Channel> {
 protected:
  Channels channels;
  Popup::Panels panels;
  std::vector<std::string> log;
};

TEST_P(ListenerOwner, IsHeldForTheCallThatDropsItsLastReference) {
  // The shared_ptr returned by open dies at the end of this statement, which leaves the map with
  // the only reference.
  std::weak_ptr<Popup> watch = Popup::open(panels, log, "settings");
  const auto after = platform::makeListener([&](Event&) { log.push_back("after"); });
  // The handle is read from inside the popup, so it lives as long as the popup does and may be
  // added although the locked pointer is temporary.
  GetParam().add(channels, watch.lock()->onClose);
  GetParam().add(channels, after);
  GetParam().dispatch(channels);
  EXPECT_THAT(log, ElementsAre("settings closed", "after"));
  EXPECT_TRUE(watch.expired()) << "freed once its handler returned";
}

TEST_P(ListenerOwner, WhoseOwnerIsGoneIsSkippedEvenWithItsHandleKept) {
  auto owner = std::make_shared<int>(0);
  const auto orphan = platform::makeListener([&](Event&) { log.push_back("orphan"); }, owner);
  const auto plain = platform::makeListener([&](Event&) { log.push_back("plain"); });
  GetParam().add(channels, orphan);
  GetParam().add(channels, plain);
  // The orphan handle is still in scope, so only the loss of its owner can silence it.
  owner.reset();
  GetParam().dispatch(channels);
  GetParam().dispatch(channels);
  EXPECT_THAT(log, ElementsAre("plain", "plain"));
}

INSTANTIATE_TEST_SUITE_P(EveryChannel, ListenerOwner, ::testing::ValuesIn(CHANNELS),
                         pelloria::test::CaseName{});

TEST(ListenerOwner, AListenerOfAGoneOwnerIsDroppedFromItsList) {
  auto owner = std::make_shared<int>(0);
  const auto orphan = platform::makeListener([](Event&) {}, owner);
  platform::EventDispatcher dispatcher;
  EventBusProxy bus(nullptr, false);
  dispatcher.addEventListener("x", orphan);
  bus.addDisplayEventListener("x", orphan);
  owner.reset();
  // The dispatcher gives the right answer as soon as the owner is gone, whereas the display list
  // drops the entry only with the next dispatch.
  EXPECT_FALSE(dispatcher.hasEventListener("x"));
  bus.dispatchDisplayEventWith("x");
  EXPECT_EQ(bus.displayListSize("x"), 0u);
}

}  // namespace
}  // namespace pelloria
