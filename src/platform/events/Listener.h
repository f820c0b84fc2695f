#pragma once

#include <functional>
#include <memory>

namespace pelloria::platform {

class Event;
class OwnedListener;

using ListenerFn = std::function<void(Event&)>;

// The handle of a listener function and the object it works for (OwnedListener.h). Dispatchers
// observe it; whoever listens owns it (a member, never a temporary).
using Listener = std::shared_ptr<OwnedListener>;

// With an owner, the listener stops once that owner is gone, even if its handle lives on.
Listener makeListener(ListenerFn fn, std::weak_ptr<const void> owner = {});

}  // namespace pelloria::platform
