#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "core/networking/networkManager/PlatformCallResult.h"
#include "platform/events/WeakOwner.h"

namespace pelloria::networking {

// The caller's callback of a call and the object it works for: once that owner is gone the
// callback is skipped, and while it runs the owner is held.
class CallCallback {
 public:
  CallCallback() = default;
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, CallCallback> && std::invocable<F&, const CallResult&>)
  CallCallback(F fn, std::weak_ptr<const void> owner = {})  // NOLINT: a lambda reads as a callback
      : _fn(std::move(fn)), _owner(std::move(owner)) {}

  explicit operator bool() const { return static_cast<bool>(_fn); }
  void operator()(const CallResult& result) const {
    if (!_fn || _owner.gone()) return;
    const auto held = _owner.hold();
    _fn(result);
  }

 private:
  std::function<void(const CallResult&)> _fn;
  platform::WeakOwner _owner;
};

}  // namespace pelloria::networking
