#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Listener.h"

namespace pelloria::platform {

// Listeners per event type, called in order of addition. The dispatcher only observes a
// listener's handle, so a listener whose handle or owner is gone is skipped and dropped instead
// of calling into freed memory. Adding during a dispatch takes effect from the next dispatch; a
// removed listener is never called again, even later in the same dispatch. Adding the same
// handle twice for one type keeps one entry.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
 public:
  // When removed listeners leave their lists: once no dispatch of this dispatcher runs (the
  // default), or only when compact() is called, for a channel whose owner counts dispatches over
  // all its channels (the bus's display channel).
  enum class Compaction { WhenIdle, OnRequest };

  explicit EventDispatcher(Compaction compaction = Compaction::WhenIdle) : _compaction(compaction) {}
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addEventListener(std::string_view type, const Listener& listener);
  // A temporary handle would die at once and never be called: keep the handle as a member.
  void addEventListener(std::string_view type, Listener&& listener) = delete;
  void removeEventListener(std::string_view type, const Listener& listener);
  void removeEventListeners(std::string_view type);  // every listener of one type
  void removeEventListeners();                        // every listener of every type
  bool hasEventListener(std::string_view type) const;

  // Sends the event to this dispatcher's listeners and, when it bubbles, to the bubbleParent()
  // chain as it stood when the dispatch began. Returns false when a cancelable event had its
  // default prevented. A dispatcher owned by a shared_ptr stays alive until the dispatch returns.
  bool dispatchEvent(Event& event);
  bool dispatchEventWith(std::string type, bool bubbles = false, std::any data = {});
  // Sends a bubbling event along a path fixed beforehand, the target first (a touch's chain as it
  // stood when the touch began).
  static bool dispatchAlong(Event& event, const std::vector<std::shared_ptr<EventDispatcher>>& path);

  // Calls the listeners of the event's type and sets nothing on the event: for a dispatcher that
  // serves as a channel of something else.
  void notifyListeners(Event& event);
  // Takes out removed and dead listeners, unless a dispatch of this dispatcher is running.
  void compact();
  // Entries of one type, removed ones included until compacted.
  std::size_t entryCount(std::string_view type) const;

 protected:
  // The next dispatcher of a bubbling event (a display object's parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  // After a listener of `type` was added (a display object tells its stage it wants frames).
  virtual void onListenerAdded(std::string_view type) {}

 private:
  struct Entry {
    std::weak_ptr<OwnedListener> fn;
    const OwnedListener* key;  // identity of the handle, valid even after it expired
    bool removed = false;
  };
  struct Slot {
    std::string type;
    std::vector<Entry> entries;
  };
  Slot* findSlot(std::string_view type);
  const Slot* findSlot(std::string_view type) const;
  void invokeListeners(Event& event);
  std::vector<std::shared_ptr<EventDispatcher>> bubbleChain();
  template <typename Walk>
  static bool deliver(Event& event, EventDispatcher* target, const Walk& walk);
  void markRemoved();  // after marking entries: compacts now when nothing else waits
  static bool isLive(const Entry& entry);  // its handle and its owner, if it names one, are there

  std::vector<Slot> _slots;
  Compaction _compaction;
  int _dispatchDepth = 0;
  bool _needsCompaction = false;
};

}  // namespace pelloria::platform
