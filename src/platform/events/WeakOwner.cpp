#include "platform/events/WeakOwner.h"

#include <utility>

namespace pelloria::platform {

WeakOwner::WeakOwner(std::weak_ptr<const void> owner)
    : _owner(std::move(owner)),
      // An empty weak_ptr has no control block, so it orders equal to a default one.
      _given(_owner.owner_before(std::weak_ptr<const void>{}) ||
             std::weak_ptr<const void>{}.owner_before(_owner)) {}

}  // namespace pelloria::platform
