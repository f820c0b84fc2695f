#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Anything the asset pipeline loads asynchronously. It reports exactly one of "complete" or
// "error" per load; once ended, every later load() reports the same outcome again inside the
// call, so listeners subscribe before they call load().
class IResource : public platform::EventDispatcher {
 public:
  virtual const std::string& path() const = 0;
  virtual const std::string& resourceId() const = 0;
  // True once loading has ended, whether it succeeded or failed.
  virtual bool isLoaded() const = 0;
  virtual double progress() const = 0;
  virtual void load() = 0;
  virtual void unload() = 0;
};

}  // namespace pelloria
