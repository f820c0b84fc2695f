#include "platform/events/EventDispatcher.h"

#include <algorithm>

#include "platform/events/OwnedListener.h"

namespace pelloria::platform {

bool EventDispatcher::isLive(const Entry& entry) {
  const Listener listener = entry.fn.lock();
  return listener && !listener->ownerGone();
}

EventDispatcher::Slot* EventDispatcher::findSlot(std::string_view type) {
  for (auto& slot : _slots)
    if (slot.type == type) return &slot;
  return nullptr;
}

const EventDispatcher::Slot* EventDispatcher::findSlot(std::string_view type) const {
  return const_cast<EventDispatcher*>(this)->findSlot(type);
}

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener) {
  if (!listener) return;
  Slot* slot = findSlot(type);
  if (!slot) slot = &_slots.emplace_back(Slot{std::string(type), {}});
  for (const auto& entry : slot->entries)
    if (entry.key == listener.get() && !entry.removed && isLive(entry)) return;
  slot->entries.push_back(Entry{listener, listener.get()});
  onListenerAdded(type);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener) {
  Slot* slot = findSlot(type);
  if (!slot || !listener) return;
  for (auto& entry : slot->entries)
    if (entry.key == listener.get()) entry.removed = true;
  markRemoved();
}

void EventDispatcher::removeEventListeners(std::string_view type) {
  Slot* slot = findSlot(type);
  if (!slot) return;
  for (auto& entry : slot->entries) entry.removed = true;
  markRemoved();
}

void EventDispatcher::removeEventListeners() {
  for (auto& slot : _slots)
    for (auto& entry : slot.entries) entry.removed = true;
  markRemoved();
}

void EventDispatcher::markRemoved() {
  _needsCompaction = true;
  if (_compaction == Compaction::WhenIdle) compact();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  const Slot* slot = findSlot(type);
  if (!slot) return false;
  return std::any_of(slot->entries.begin(), slot->entries.end(),
                     [](const Entry& e) { return !e.removed && isLive(e); });
}

std::size_t EventDispatcher::entryCount(std::string_view type) const {
  const Slot* slot = findSlot(type);
  return slot ? slot->entries.size() : 0;
}

void EventDispatcher::compact() {
  // A running walk holds indices into these lists.
  if (_dispatchDepth > 0 || !_needsCompaction) return;
  for (auto& slot : _slots)
    std::erase_if(slot.entries, [](const Entry& e) { return e.removed || !isLive(e); });
  std::erase_if(_slots, [](const Slot& s) { return s.entries.empty(); });
  _needsCompaction = false;
}

void EventDispatcher::invokeListeners(Event& event) {
  // Index loop over the count at entry: listeners added meanwhile wait for the next dispatch,
  // and the vector may grow (reallocate) under us without invalidating anything we hold.
  // Compaction waits until the outermost dispatch is over, even when a listener throws.
  struct DepthGuard {
    EventDispatcher& self;
    explicit DepthGuard(EventDispatcher& d) : self(d) { ++self._dispatchDepth; }
    ~DepthGuard() {
      --self._dispatchDepth;
      if (self._compaction == Compaction::WhenIdle) self.compact();
    }
  } guard(*this);
  const Slot* slot = findSlot(event.type());
  if (!slot) return;
  const auto slotIndex = static_cast<size_t>(slot - _slots.data());
  const size_t count = _slots[slotIndex].entries.size();
  for (size_t i = 0; i < count && !event.stopsImmediatePropagation(); ++i) {
    Entry& entry = _slots[slotIndex].entries[i];
    if (entry.removed) continue;
    const Listener listener = entry.fn.lock();  // the function outlives its own removal
    // `entry` may be gone once the listener ran; a refused call ran nothing.
    if (!listener || !listener->call(event)) {
      entry.removed = true;
      _needsCompaction = true;
    }
  }
}

void EventDispatcher::notifyListeners(Event& event) { invokeListeners(event); }

std::vector<std::shared_ptr<EventDispatcher>> EventDispatcher::bubbleChain() {
  // Fixed before any listener runs, and each owned link is held alive: a listener that detaches
  // or drops an ancestor neither cuts the event short nor leaves it walking freed memory. A
  // dispatcher nobody shares gets a link that owns nothing.
  std::vector<std::shared_ptr<EventDispatcher>> chain;
  for (EventDispatcher* node = this; node; node = node->bubbleParent()) {
    auto owned = node->weak_from_this().lock();
    chain.push_back(owned ? std::move(owned) : std::shared_ptr<EventDispatcher>(std::shared_ptr<void>(), node));
  }
  return chain;
}

template <typename Walk>
bool EventDispatcher::deliver(Event& event, EventDispatcher* target, const Walk& walk) {
  // A listener may pass on the event it is handling; the outer dispatch gets its target back.
  EventDispatcher* const outerTarget = event._target;
  EventDispatcher* const outerCurrentTarget = event._currentTarget;
  event._target = target;
  walk();
  event._target = outerTarget;
  event._currentTarget = outerCurrentTarget;
  return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchAlong(Event& event, const std::vector<std::shared_ptr<EventDispatcher>>& path) {
  if (path.empty()) return true;
  return deliver(event, path.front().get(), [&] {
    for (const auto& node : path) {
      event._currentTarget = node.get();
      node->invokeListeners(event);
      if (event.stopsPropagation()) break;
    }
  });
}

bool EventDispatcher::dispatchEvent(Event& event) {
  if (event.bubbles()) return dispatchAlong(event, bubbleChain());
  // The common case walks no chain, so a plain dispatch allocates nothing.
  const auto keepAlive = weak_from_this().lock();
  return deliver(event, this, [&] {
    event._currentTarget = this;
    invokeListeners(event);
  });
}

bool EventDispatcher::dispatchEventWith(std::string type, bool bubbles, std::any data) {
  Event event(std::move(type), bubbles, false, std::move(data));
  return dispatchEvent(event);
}

}  // namespace pelloria::platform
