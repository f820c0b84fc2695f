#pragma once

#include <functional>
#include <memory>

#include "platform/events/WeakOwner.h"

namespace pelloria::platform {

class Event;

using ListenerFn = std::function<void(Event&)>;

// A listener function and the object it works for. Dispatchers observe it through a Listener
// handle, owned by whoever listens (a member, never a temporary).
class OwnedListener {
 public:
  OwnedListener(ListenerFn fn, std::weak_ptr<const void> owner);

  // Calls the function with the owner held for the length of the call, so a handler that drops
  // its owner's last reference can still touch its members. Returns false, calling nothing,
  // once the owner is gone: the dispatcher then drops the listener.
  bool call(Event& event) const;
  bool ownerGone() const { return _owner.gone(); }

 private:
  ListenerFn _fn;
  WeakOwner _owner;
};

using Listener = std::shared_ptr<OwnedListener>;

// With an owner, the listener stops once that owner is gone, even if its handle lives on.
inline Listener makeListener(ListenerFn fn, std::weak_ptr<const void> owner = {}) {
  return std::make_shared<OwnedListener>(std::move(fn), std::move(owner));
}

}  // namespace pelloria::platform
