#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// One display listener in a list of the bus: the observed handle and its removal mark.
class ListenerHolder {
 public:
  explicit ListenerHolder(const platform::Listener& callback) : _callback(callback), _key(callback.get()) {}

  platform::Listener callback() const { return _callback.lock(); }
  // A live, unmarked holder of this very handle.
  bool holds(const platform::Listener& callback) const {
    return !_isRemoved && _key == callback.get() && !_callback.expired();
  }
  bool isHandleOf(const platform::Listener& callback) const { return _key == callback.get(); }

  bool isRemoved() const { return _isRemoved; }
  void setRemoved() { _isRemoved = true; }

 private:
  std::weak_ptr<platform::OwnedListener> _callback;
  const platform::OwnedListener* _key;  // identity, still comparable once the handle is gone
  bool _isRemoved = false;
};

}  // namespace pelloria
