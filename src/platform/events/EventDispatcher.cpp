#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace pelloria::platform {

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
    if (entry.key == listener.get() && !entry.removed && !entry.fn.expired()) return;
  slot->entries.push_back(Entry{listener, listener.get()});
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener) {
  Slot* slot = findSlot(type);
  if (!slot || !listener) return;
  for (auto& entry : slot->entries)
    if (entry.key == listener.get()) entry.removed = true;
  _needsCompaction = true;
  if (_dispatchDepth == 0) compact();
}

void EventDispatcher::removeEventListeners(std::string_view type) {
  Slot* slot = findSlot(type);
  if (!slot) return;
  for (auto& entry : slot->entries) entry.removed = true;
  _needsCompaction = true;
  if (_dispatchDepth == 0) compact();
}

void EventDispatcher::removeEventListeners() {
  for (auto& slot : _slots)
    for (auto& entry : slot.entries) entry.removed = true;
  _needsCompaction = true;
  if (_dispatchDepth == 0) compact();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  const Slot* slot = findSlot(type);
  if (!slot) return false;
  return std::any_of(slot->entries.begin(), slot->entries.end(),
                     [](const Entry& e) { return !e.removed && !e.fn.expired(); });
}

void EventDispatcher::compact() {
  for (auto& slot : _slots)
    std::erase_if(slot.entries, [](const Entry& e) { return e.removed || e.fn.expired(); });
  std::erase_if(_slots, [](const Slot& s) { return s.entries.empty(); });
  _needsCompaction = false;
}

void EventDispatcher::invokeListeners(Event& event) {
  // Index loop over the count at entry: listeners added meanwhile wait for the next dispatch,
  // and the vector may grow (reallocate) under us without invalidating anything we hold.
  const Slot* slot = findSlot(event.type());
  if (!slot) return;
  const auto slotIndex = static_cast<size_t>(slot - _slots.data());
  const size_t count = _slots[slotIndex].entries.size();
  for (size_t i = 0; i < count && !event.stopsImmediatePropagation(); ++i) {
    Entry& entry = _slots[slotIndex].entries[i];
    if (entry.removed) continue;
    Listener fn = entry.fn.lock();
    if (!fn) continue;
    (*fn)(event);
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  auto keepAlive = weak_from_this().lock();  // a listener may drop the last owner of this
  if (!event._target) event._target = this;
  event._currentTarget = this;
  ++_dispatchDepth;
  invokeListeners(event);
  --_dispatchDepth;
  if (_dispatchDepth == 0 && _needsCompaction) compact();
  if (event.bubbles() && !event.stopsPropagation())
    if (EventDispatcher* parent = bubbleParent()) parent->dispatchEvent(event);
  return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEventWith(std::string type, bool bubbles, std::any data) {
  Event event(std::move(type), bubbles, false, std::move(data));
  return dispatchEvent(event);
}

}  // namespace pelloria::platform
