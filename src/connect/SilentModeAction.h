#pragma once

#include "connect/AsyncStatus.h"
#include "connect/IAsyncAction.h"
#include "platform/events/Event.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

// The action of silent mode: born canceled, its work never runs.
class SilentModeAction : public IAsyncAction {
 public:
  const AsyncStatus& status() const override { return AsyncStatus::Canceled(); }
  std::exception_ptr exception() const override { return nullptr; }
  void execute() override {}
  void cancel() override {}
  void destroy() override {}
  // Tells the listener at once, as any finished action does, and keeps nothing.
  using IAsyncAction::addEventListener;
  void addEventListener(std::string_view type, const platform::Listener& listener) override {
    platform::Event complete(platform::Event::COMPLETE);
    if (type == platform::Event::COMPLETE && listener) listener->call(complete);
  }
};

}  // namespace pelloria
