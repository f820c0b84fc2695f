#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// A result of the store's billing, sent by the mode that produced it.
class IAPEvent : public platform::Event {
 public:
  static constexpr const char* EVENT_IAP_READY = "event.iap.ready";

  IAPEvent(std::string type, int mode, std::any data = {}, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable, std::move(data)), _mode(mode) {}

  int mode() const { return _mode; }

 private:
  int _mode;
};

}  // namespace pelloria
