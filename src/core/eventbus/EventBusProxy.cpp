#include "core/eventbus/EventBusProxy.h"

#include <algorithm>

#include "core/poolmanager/IPoolManager.h"
#include "core/poolmanager/IPoolable.h"

namespace pelloria {

// Counts a display dispatch in progress; the outermost one to end, even by a throwing callback,
// commits the pending removals.
class EventBusProxy::DepthGuard {
 public:
  explicit DepthGuard(EventBusProxy& bus) : _bus(bus) { ++_bus._recursionsCounter; }
  ~DepthGuard() {
    if (--_bus._recursionsCounter == 0) _bus.commitRemovingOfDisplayEventListeners();
  }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  EventBusProxy& _bus;
};

EventBusProxy::EventBusProxy(const std::shared_ptr<IPoolManager>& poolManager, bool usePoolManager)
    : _poolManager(poolManager), _prmUsePoolManager(usePoolManager) {}

platform::EventDispatcher* EventBusProxy::nativeChannel(std::string_view topic) const {
  const auto found = _bus.find(topic);
  return found == _bus.end() ? nullptr : found->second.get();
}

bool EventBusProxy::addEventListener(std::string_view type, const platform::Listener& listener,
                                     std::string_view topic) {
  auto& channel = _bus[std::string(topic)];
  if (!channel) channel = std::make_shared<platform::EventDispatcher>();
  channel->addEventListener(type, listener);
  return true;
}

void EventBusProxy::removeEventListener(std::string_view type, const platform::Listener& listener,
                                        std::string_view topic) {
  if (auto* channel = nativeChannel(topic)) channel->removeEventListener(type, listener);
}

bool EventBusProxy::dispatchEvent(const std::shared_ptr<platform::Event>& event, std::string_view topic) {
  if (!event) return false;
  const auto keepAlive = weak_from_this().lock();
  bool result = true;
  if (const auto found = _bus.find(topic); found != _bus.end()) {
    const auto channel = found->second;  // a listener may drop the topic's last listener
    result = channel->dispatchEvent(*event);
  }
  if (!_prmUsePoolManager) return result;
  if (const auto poolManager = _poolManager.lock())
    if (auto poolable = std::dynamic_pointer_cast<IPoolable>(event)) poolManager->returnObject(poolable);
  return result;
}

EventBusProxy::ListPtr EventBusProxy::findDisplayList(std::string_view type, std::string_view topic) const {
  const auto byType = _displayEventListeners.find(type);
  if (byType == _displayEventListeners.end()) return nullptr;
  const auto byTopic = byType->second.find(topic);
  return byTopic == byType->second.end() ? nullptr : byTopic->second;
}

void EventBusProxy::addDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                            std::string_view topic) {
  if (!callback) return;
  auto& list = _displayEventListeners[std::string(type)][std::string(topic)];
  if (!list) list = std::make_shared<HolderList>();
  if (std::any_of(list->begin(), list->end(), [&](const ListenerHolder& h) { return h.holds(callback); })) return;
  list->emplace_back(callback);
}

void EventBusProxy::removeDisplayEventListener(std::string_view type, const platform::Listener& callback,
                                               std::string_view topic) {
  const ListPtr list = findDisplayList(type, topic);
  if (!list || !callback) return;
  for (auto& holder : *list)
    if (holder.isHandleOf(callback)) holder.setRemoved();
  markPending(list);
}

void EventBusProxy::removeAllDisplayEventListeners() { _displayEventListeners.clear(); }

void EventBusProxy::markPending(const ListPtr& list) {
  if (std::find(_listenersToRemove.begin(), _listenersToRemove.end(), list) == _listenersToRemove.end())
    _listenersToRemove.push_back(list);
}

void EventBusProxy::invokeHolder(const ListPtr& list, std::size_t index, platform::Event& event) {
  ListenerHolder& holder = (*list)[index];
  if (holder.isRemoved()) return;
  const platform::Listener callback = holder.callback();
  // A call may grow the list, so the holder is not used after one; a refused call ran nothing.
  if (!callback || !callback->call(event)) {  // its handle or owner is gone without removing it
    holder.setRemoved();
    markPending(list);
  }
}

void EventBusProxy::dispatchDisplayEvent(platform::Event& event, std::string_view topic) {
  const auto keepAlive = weak_from_this().lock();
  // Held for the whole walk: removeAllDisplayEventListeners may drop the table meanwhile.
  if (const ListPtr list = findDisplayList(event.type(), topic)) {
    DepthGuard depth(*this);
    const std::size_t length = list->size();
    for (std::size_t i = 0; i < length; ++i) invokeHolder(list, i, event);
    return;
  }
  if (_recursionsCounter == 0) commitRemovingOfDisplayEventListeners();
}

void EventBusProxy::dispatchDisplayEventWith(std::string_view type, std::any data, std::string_view topic) {
  struct Loan {
    DisplayEventPool& pool;
    std::shared_ptr<platform::Event> event;
    ~Loan() { pool.give(std::move(event)); }
  } loan{_displayEvents, _displayEvents.take(type, std::move(data))};
  dispatchDisplayEvent(*loan.event, topic);
}

void EventBusProxy::commitRemovingOfDisplayEventListeners() {
  for (const auto& list : _listenersToRemove)
    std::erase_if(*list, [](const ListenerHolder& holder) { return holder.isRemoved(); });
  _listenersToRemove.clear();
}

std::size_t EventBusProxy::displayListSize(std::string_view type, std::string_view topic) const {
  const ListPtr list = findDisplayList(type, topic);
  return list ? list->size() : 0;
}

}  // namespace pelloria
