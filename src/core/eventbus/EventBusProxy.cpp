/*
 * Routes events by topic through two separate tables of dispatchers, one for native events and one
 * for display events. Adding a listener creates the topic's dispatcher on demand; removing and
 * dispatching only look it up. Display dispatches share one depth counter across topics, and
 * removals are compacted when it returns to zero. Native events may go back to a pool manager
 * after dispatch, while dispatchDisplayEventWith borrows its events from the bus's own pool.
 */
#include "core/eventbus/EventBusProxy.h"

#include "core/poolmanager/IPoolManager.h"
#include "core/poolmanager/IPoolable.h"

namespace pelloria {

using Compaction = platform::EventDispatcher::Compaction;

// Counts a display dispatch in progress; the outermost one to end, even by a throwing callback,
// commits the pending removals.
class EventBusProxy::DepthGuard {
 public:
  explicit DepthGuard(EventBusProxy& bus) : _bus(bus) { ++_bus._recursionsCounter; }
  ~DepthGuard() {
    // A dispatch nested in a callback takes the counter from 2 to 1 and compacts nothing, so the
    // outer walk's list is not altered under it.
    if (--_bus._recursionsCounter == 0) _bus.commitRemovingOfDisplayEventListeners();
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  EventBusProxy& _bus;
};

EventBusProxy::EventBusProxy(const std::shared_ptr<IPoolManager>& poolManager, bool usePoolManager)
    : _poolManager(poolManager), _prmUsePoolManager(usePoolManager) {}

// Returns a shared pointer, not a reference, so that a caller can keep the dispatcher alive after
// the table drops it.
std::shared_ptr<platform::EventDispatcher> EventBusProxy::find(const Channels& channels, std::string_view topic) {
  const auto found = channels.find(topic);
  return found == channels.end() ? nullptr : found->second;
}

platform::EventDispatcher& EventBusProxy::channelOf(Channels& channels, std::string_view topic,
                                                    Compaction compaction) {
  // The compaction mode counts only when the topic is new; an existing dispatcher keeps the one it
  // was built with.
  auto& channel = channels[std::string(topic)];
  if (!channel) channel = std::make_shared<platform::EventDispatcher>(compaction);
  return *channel;
}

bool EventBusProxy::addEventListener(std::string_view type, const platform::Listener& listener,
                                     std::string_view topic) {
  channelOf(_bus, topic, Compaction::WhenIdle).addEventListener(type, listener);
  return true;
}

void EventBusProxy::removeEventListener(std::string_view type, const platform::Listener& listener,
                                        std::string_view topic) {
  if (const auto channel = find(_bus, topic)) channel->removeEventListener(type, listener);
}

bool EventBusProxy::dispatchEvent(const std::shared_ptr<platform::Event>& event, std::string_view topic) {
  if (!event) return false;
  // A listener may release the last outside owner of the bus, and the members below are read after
  // the dispatch. For a bus not owned by a shared_ptr the lock gives null and holds nothing.
  const auto keepAlive = weak_from_this().lock();
  // A topic without a dispatcher counts as success; only a null event or the dispatcher itself
  // gives false.
  bool result = true;
  // Held: a listener may drop the topic's last listener.
  if (const auto channel = find(_bus, topic)) result = channel->dispatchEvent(*event);
  if (!_prmUsePoolManager) return result;
  // The pool manager is only observed, so it may be gone by now; the event then simply is not
  // returned.
  if (const auto poolManager = _poolManager.lock())
    if (auto poolable = std::dynamic_pointer_cast<IPoolable>(event)) poolManager->returnObject(poolable);
  return result;
}

void EventBusProxy::addDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                            std::string_view topic) {
  if (callback) channelOf(_displayEventListeners, topic, Compaction::OnRequest).addEventListener(type, callback);
}

void EventBusProxy::removeDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                               std::string_view topic) {
  if (const auto channel = find(_displayEventListeners, topic)) channel->removeEventListener(type, callback);
}

void EventBusProxy::removeAllDisplayEventListeners() { _displayEventListeners.clear(); }

void EventBusProxy::dispatchDisplayEvent(platform::Event& event, std::string_view topic) {
  const auto keepAlive = weak_from_this().lock();
  // Held for the whole walk: removeAllDisplayEventListeners may drop the table meanwhile.
  if (const auto channel = find(_displayEventListeners, topic)) {
    // Declared after keepAlive and channel, so it is destroyed first and its compaction still
    // finds the bus alive.
    DepthGuard depth(*this);
    channel->notifyListeners(event);
    return;
  }
  // Even a topic nobody listens to triggers the compaction, but not from inside another display
  // dispatch, whose walk is still running.
  if (_recursionsCounter == 0) commitRemovingOfDisplayEventListeners();
}

void EventBusProxy::dispatchDisplayEventWith(std::string_view type, std::any data, std::string_view topic) {
  struct Loan {
    DisplayEventPool& pool;
    std::shared_ptr<platform::Event> event;
    ~Loan() { pool.give(std::move(event)); }
  } loan{_displayEvents, _displayEvents.take(type, std::move(data))};
  // The event stays out of the pool during the dispatch, so a nested call from a callback gets a
  // different one.
  dispatchDisplayEvent(*loan.event, topic);
}

void EventBusProxy::commitRemovingOfDisplayEventListeners() {
  // Every topic is visited because a callback may have removed listeners from topics other than
  // its own.
  for (const auto& [topic, channel] : _displayEventListeners) channel->compact();
}

std::size_t EventBusProxy::displayListSize(std::string_view type, std::string_view topic) const {
  const auto channel = find(_displayEventListeners, topic);
  return channel ? channel->entryCount(type) : 0;
}

}  // namespace pelloria
