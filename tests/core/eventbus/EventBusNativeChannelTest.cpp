/*
 * Checks the bus's native channel with a proxy built directly, without modules or a context.
 * Events are shared objects handed to dispatchEvent, which picks the listeners by type and topic
 * and reports whether the default action may go ahead. A pooled event may also go back to its pool
 * after the dispatch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/eventbus/EventBusProxy.h"
#include "core/eventbus/PooledEvent.h"
#include "core/poolmanager/DefaultPoolManagerImplementation.h"
#include "platform/events/TypeName.h"

namespace pelloria {
namespace {

using platform::Event;
using ::testing::ElementsAre;

TEST(EventBusNativeChannel, DeliversByTypeAndTopic) {
  EventBusProxy bus(nullptr, false);
  std::vector<std::string> log;
  const auto plain = platform::makeListener([&](Event& e) { log.push_back("plain:" + e.type()); });
  const auto localized = platform::makeListener([&](Event& e) { log.push_back("topic:" + e.type()); });
  bus.addEventListener("complete", plain);
  bus.addEventListener("complete", localized, "localization_manager");
  bus.dispatchEvent(std::make_shared<Event>("complete"));
  bus.dispatchEvent(std::make_shared<Event>("complete"), "localization_manager");
  // Dispatching with no matching listener is allowed and leaves the log as it was.
  bus.dispatchEvent(std::make_shared<Event>("other"), "nobody");
  bus.removeEventListener("complete", localized, "localization_manager");
  bus.dispatchEvent(std::make_shared<Event>("complete"), "localization_manager");
  EXPECT_THAT(log, ElementsAre("plain:complete", "topic:complete"));
}

TEST(EventBusNativeChannel, AnswersWhetherTheDefaultWasPrevented) {
  EventBusProxy bus(nullptr, false);
  const auto preventer = platform::makeListener([](Event& e) { e.preventDefault(); });
  bus.addEventListener("ask", preventer);
  // The answer is false when the default was prevented. The events differ only in the last
  // constructor argument, and when that is false preventDefault has no effect.
  EXPECT_FALSE(bus.dispatchEvent(std::make_shared<Event>("ask", false, true)));
  EXPECT_TRUE(bus.dispatchEvent(std::make_shared<Event>("ask", false, false)));
}

using test::PooledEvent;
using test::PooledEventFactory;

TEST(EventBusNativeChannel, HandsPooledEventsBackOnlyWhenAskedAndAPoolManagerWasFound) {
  auto pools = std::make_shared<DefaultPoolManagerImplementation>();
  const auto type = platform::TypeName::qualified<PooledEvent>();
  pools->registerObjectPool(type, "pooled", std::make_shared<PooledEventFactory>());

  struct Case { std::shared_ptr<IPoolManager> poolManager; bool use; bool handedBack; };
  for (const auto& c : {Case{pools, true, true}, Case{pools, false, false}, Case{nullptr, true, false}}) {
    EventBusProxy bus(c.poolManager, c.use);
    const auto event = std::dynamic_pointer_cast<PooledEvent>(pools->getObject(type, "pooled"));
    bus.dispatchEvent(event);
    // Borrowing here also takes a returned event out again, so the next pass starts without an
    // idle one, although all passes share the same pools.
    EXPECT_EQ(pools->getObject(type, "pooled") == event, c.handedBack) << c.use;
  }
}

}  // namespace
}  // namespace pelloria
