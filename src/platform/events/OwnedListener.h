#pragma once

#include <memory>

#include "platform/events/Listener.h"
#include "platform/events/WeakOwner.h"

namespace pelloria::platform {

// A listener function and the object it works for, made by makeListener. Only the dispatcher
// calls it; everyone else holds a Listener handle (Listener.h).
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

}  // namespace pelloria::platform
