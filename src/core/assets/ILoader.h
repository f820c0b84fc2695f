#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// What a resource wraps: the work of loading one thing. Reports "completeLoad" or "errorLoad".
class ILoader : public platform::EventDispatcher {
 public:
  virtual const std::string& resourceId() const = 0;
  virtual const std::string& path() const = 0;
  virtual double progress() const = 0;
  virtual void load() = 0;
  // Why the last load failed, for the traces of whoever heard "error".
  virtual const std::string& lastError() const = 0;
};

}  // namespace pelloria
