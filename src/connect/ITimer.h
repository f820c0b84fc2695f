#pragma once

#include <functional>

namespace pelloria {

class TimeSpan;

// A periodic check of the tracking components.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void init(std::function<void()> action, const TimeSpan& period) = 0;
  virtual void dispose() = 0;
};

}  // namespace pelloria
