#pragma once

#include <exception>
#include <string_view>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class AsyncStatus;

// The handle of one piece of deferred analytics work. A "complete" listener hears once how the
// work ended, also when it is added after the end.
class IAsyncAction : public platform::EventDispatcher {
 public:
  virtual const AsyncStatus& status() const = 0;
  virtual std::exception_ptr exception() const = 0;  // what the work threw, or null
  virtual void execute() = 0;
  virtual void cancel() = 0;
  virtual void destroy() = 0;
  virtual void addEventListener(std::string_view type, const platform::Listener& listener) = 0;
  void addEventListener(std::string_view type, platform::Listener&& listener) = delete;
};

}  // namespace pelloria
