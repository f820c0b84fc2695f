#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/OwnedListener.h"

namespace pelloria::platform {

// Listeners per event type, called in order of addition. The dispatcher only observes a
// listener's handle, so a listener whose handle or owner is gone is skipped and dropped instead
// of calling into freed memory. Adding during a dispatch takes effect from the next dispatch; a
// removed listener is never called again, even later in the same dispatch. Adding the same
// handle twice for one type keeps one entry.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
 public:
  EventDispatcher() = default;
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

 protected:
  // The next dispatcher of a bubbling event (a display object's parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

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
  struct ChainLink {
    EventDispatcher* node;
    std::shared_ptr<EventDispatcher> keepAlive;  // empty for a dispatcher nobody shares
  };

  Slot* findSlot(std::string_view type);
  const Slot* findSlot(std::string_view type) const;
  void invokeListeners(Event& event);
  std::vector<ChainLink> bubbleChain();
  void compact();
  static bool isLive(const Entry& entry);  // its handle and its owner, if it names one, are there

  std::vector<Slot> _slots;
  int _dispatchDepth = 0;
  bool _needsCompaction = false;
};

}  // namespace pelloria::platform
